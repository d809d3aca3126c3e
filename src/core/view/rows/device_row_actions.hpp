#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/bridge/argument_rules.hpp"
#include "core/bridge/command_table.hpp"
#include "core/device/device_state.hpp"
#include "core/device/device_state_store.hpp"
#include "core/device/discovered_device.hpp"
#include "core/device/switch_action.hpp"
#include "core/i18n/i18n_service.hpp"
#include "core/view/rows/device_row.hpp"
#include "core/project/project_service.hpp"
#include "core/view/announcer.hpp"
#include "core/view/sign_in/sign_in_forms.hpp"

namespace velmora::view {

// The services behind the rows of a page; all of them outlive the page.
struct DeviceRowServices {
  device::DeviceStateStore& deviceStates;
  project::ProjectService& projects;
  SignInForms& signIn;
  // Where a failed request that the user started is announced, in the current language.
  Announcer& announcer;
  const i18n::I18nService& language;
};

// The row of the page with this id, or none for an id that names no row of the current list.
using FindDeviceRow = std::function<std::optional<view::DeviceRow>(std::string_view rowId)>;

// What both pages do with their device rows: read a device's status (with its stored password)
// and bring the active project's copy up to date, retry a row, switch a row's channel (both
// announce their failure, since the user started them), and the sign-in commands of the rows. The page says how it finds a row by id; what the rows show is
// built by view::buildRows and device_row_state. Lives on the core loop, inside its page.
class DeviceRowActions {
 public:
  DeviceRowActions(boost::asio::any_io_executor executor, DeviceRowServices services,
                   FindDeviceRow findRow);
  DeviceRowActions(const DeviceRowActions&) = delete;
  DeviceRowActions& operator=(const DeviceRowActions&) = delete;
  ~DeviceRowActions();

  // Reads the device's status (looking its password up first when the device is protected, or
  // when it answers that it is although its record says otherwise, and then reading it again)
  // and then brings the active project's copy of it up to date, password flag included.
  [[nodiscard]] boost::asio::awaitable<void> refresh(device::DiscoveredDevice device) const;
  // Starts a refresh without waiting for it.
  void startRefresh(device::DiscoveredDevice device) const;
  // Row operations, by row id; an id that names no row is ignored, so is a row without channel.
  void retry(std::string_view rowId) const;
  // Switches a switch or a light; a cover row is ignored.
  void switchChannel(std::string_view rowId, device::SwitchAction action) const;
  // Opens, closes or stops a cover; any other row is ignored.
  void moveCover(std::string_view rowId, device::CoverAction action) const;
  // Moves a cover to the position, or dims a light to the brightness (switching it on), in
  // percent; any other row is ignored.
  void setLevel(std::string_view rowId, int percent) const;

  // Adds "<page>.cover {row, action}" and "<page>.setLevel {row, value}".
  void registerChannelCommands(bridge::CommandTable& table, std::string_view page,
                               bridge::ArgRule rowRule) const;

  // Adds the "<page>.…" sign-in commands of the rows; rowRule limits the page's row ids.
  void registerSignInCommands(bridge::CommandTable& table, std::string_view page,
                              bridge::ArgRule rowRule) const;

 private:
  void start(boost::asio::awaitable<void> task) const;
  // Starts a request for the row's device that announces its failure.
  void startForRow(const view::DeviceRow& row, boost::asio::awaitable<void> request) const;
  // Sends the command built for the row, when the row is a channel that takes one.
  void sendToRow(std::string_view rowId,
                 const std::function<std::optional<device::ChannelCommand>(const DeviceRow&)>&
                     commandFor) const;

  boost::asio::any_io_executor m_executor;
  DeviceRowServices m_services;
  FindDeviceRow m_findRow;
  // Tasks still running when the page is gone must not touch it; they check this first.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Looks each device's state up in the store's states as they are now, for RowContext::state;
// a device without an entry has its initial state. Holds that version of the states.
[[nodiscard]] std::function<device::DeviceState(std::string_view mac)> currentStates(
    device::DeviceStateStore& store);

// The row with this id among rows that carry an `id` and a `row`, or none.
template <typename Row>
[[nodiscard]] std::optional<Row> findRowById(std::vector<Row> rows, std::string_view rowId) {
  for (auto& row : rows) {
    if (row.id == rowId) return std::move(row);
  }
  return std::nullopt;
}

}  // namespace velmora::view
