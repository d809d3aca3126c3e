#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/device/device_state_store.hpp"
#include "core/device/discovered_device.hpp"
#include "core/device/switch_action.hpp"
#include "core/discovery/discovery_service.hpp"
#include "core/discovery/scan_settings.hpp"
#include "core/i18n/i18n_service.hpp"
#include "core/i18n/translate.hpp"
#include "core/loop/subscription.hpp"
#include "core/net/ipv4_range.hpp"
#include "core/net/local_network.hpp"
#include "core/net/range_preset.hpp"
#include "core/view/rows/device_row.hpp"
#include "core/project/project_service.hpp"
#include "core/bridge/command_table.hpp"
#include "core/view/announcer.hpp"
#include "core/view/rows/device_row_actions.hpp"
#include "core/view/sign_in/sign_in_forms.hpp"

namespace velmora::view {

// The services the discovery page reads and calls; all of them outlive the page.
struct DiscoveryPageServices {
  discovery::DiscoveryService& discovery;
  device::DeviceStateStore& deviceStates;
  project::ProjectService& projects;
  i18n::I18nService& language;
  SignInForms& signIn;
  Announcer& announcer;
};

// A row of the page with its identity in the list. The entity key alone is not unique when the
// list holds one MAC twice, so the id joins the number the page gave the found device to it.
struct DiscoveryRow {
  std::string id;
  view::DeviceRow row;
};

// Maps each device MAC among the rows to the entity key of that device's first row.
using FirstRows = std::map<std::string, std::string, std::less<>>;
[[nodiscard]] FirstRows firstRowsOf(const std::vector<DiscoveryRow>& rows);

// True when the row is the first of its device: only that row carries the add button or the
// added mark.
[[nodiscard]] bool isFirstRow(const DiscoveryRow& row, const FirstRows& firstRows);

// The discovery page: the range to scan with the machine's networks as presets, the scan with
// its progress, and the devices of the last scan with their live state, switched and added to
// the active project from here. Owns only its inputs and the devices of the last scan; device
// states live in the DeviceStateStore and projects in the ProjectService. Lives on the core loop.
class DiscoveryPage {
 public:
  // changed is called after every change of what the page shows.
  DiscoveryPage(boost::asio::any_io_executor executor, DiscoveryPageServices services,
                std::function<void()> changed);
  DiscoveryPage(const DiscoveryPage&) = delete;
  DiscoveryPage& operator=(const DiscoveryPage&) = delete;
  ~DiscoveryPage();

  // Lists the machine's networks once and fills the range with the first usable preset.
  [[nodiscard]] boost::asio::awaitable<void> loadNetworks();
  // The range field's text as typed, with the sequence number of that edit.
  void setRangeInput(std::string value, std::int64_t seq);
  // Puts the preset's range into the field, unless the preset cannot be scanned.
  void usePreset(std::string_view cidr);
  // Scans the range in the field, listing devices as they are found and reading their status.
  [[nodiscard]] boost::asio::awaitable<void> scan();
  // Reads the device's status (with its stored password, looked up first when the device is
  // protected) and then brings the active project's copy of it up to date.
  [[nodiscard]] boost::asio::awaitable<void> refresh(device::DiscoveredDevice device);
  // Row operations, by row id; an id that names no row of the current list is ignored.
  void retry(std::string_view rowId);
  void switchChannel(std::string_view rowId, device::SwitchAction action);
  void moveCover(std::string_view rowId, device::CoverAction action);
  void setLevel(std::string_view rowId, int percent);
  void addToProject(std::string_view rowId);

  [[nodiscard]] const std::vector<net::LocalNetwork>& networks() const noexcept {
    return m_networks;
  }
  [[nodiscard]] const std::string& rangeInput() const noexcept { return m_rangeInput; }
  [[nodiscard]] std::vector<device::DiscoveredDevice> devices() const;
  [[nodiscard]] const std::optional<discovery::ScanProgress>& progress() const noexcept {
    return m_progress;
  }
  [[nodiscard]] bool scanning() const noexcept { return m_scanning; }
  [[nodiscard]] const std::string& error() const noexcept { return m_error; }
  [[nodiscard]] const std::optional<net::Ipv4Range>& scannedRange() const noexcept {
    return m_scannedRange;
  }

  [[nodiscard]] std::vector<net::RangePreset> presets() const;
  [[nodiscard]] std::optional<net::Ipv4Range> range() const;
  [[nodiscard]] std::string rangeError() const;
  [[nodiscard]] bool canScan() const;
  // Whether the range field is marked invalid: while its hint says why it cannot be scanned,
  // except for an empty field, which is no mistake until a scan has been asked for with it.
  [[nodiscard]] bool rangeInvalid() const;
  [[nodiscard]] std::vector<DiscoveryRow> rows() const;
  [[nodiscard]] FirstRows firstRows() const { return firstRowsOf(rows()); }

  // The view state as the page renders it.
  [[nodiscard]] nlohmann::json state() const;

  // Adds the discovery.* commands.
  void registerCommands(bridge::CommandTable& table);

 private:
  struct FoundDevice {
    std::uint64_t number;
    device::DiscoveredDevice device;
  };

  [[nodiscard]] i18n::Translate translator() const;
  [[nodiscard]] std::optional<DiscoveryRow> findRow(std::string_view rowId) const;
  void foundDevice(const device::DiscoveredDevice& device);
  void progressed(const discovery::ScanProgress& progress);
  void notify();
  // Sets the field's text; a change of it forgets a scan refused for the text before.
  void changeRangeInput(std::string value);

  boost::asio::any_io_executor m_executor;
  DiscoveryPageServices m_services;
  std::function<void()> m_changed;
  DeviceRowActions m_rowActions;

  std::vector<net::LocalNetwork> m_networks;
  std::string m_rangeInput;
  std::int64_t m_rangeSeq = 0;
  // A scan was asked for and refused since the field's text last changed.
  bool m_scanRefused = false;
  std::vector<FoundDevice> m_devices;
  std::optional<discovery::ScanProgress> m_progress;
  bool m_scanning = false;
  std::string m_error;
  std::optional<net::Ipv4Range> m_scannedRange;
  // Numbers the found devices for the whole run, so a row id never comes back in a later scan.
  std::uint64_t m_nextNumber = 1;

  loop::Subscription m_statesSubscription;
  loop::Subscription m_projectsSubscription;
  loop::Subscription m_signInSubscription;
  // Tasks still running when the page is gone must not touch it; they check this first.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace velmora::view
