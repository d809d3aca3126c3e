/*
 * Carries out what a user does to a device row: refreshing, switching, moving a cover, setting a
 * level and signing in. Row ids are resolved through m_findRow when an action begins, and an id
 * that finds nothing is ignored. The work then runs as a detached coroutine, so the methods return
 * before the device has answered. For work started on behalf of a row, announcingFailure wraps the
 * request. Coroutines and callbacks that may outlast this object watch m_alive before they use its
 * members.
 */
#include "core/view/rows/device_row_actions.hpp"

#include <utility>

#include "core/device/status_channels.hpp"
#include "core/loop/spawn_detached.hpp"
#include "core/view/page_command_rules.hpp"
#include "core/view/sign_in/sign_in_commands.hpp"

namespace velmora::view {

DeviceRowActions::DeviceRowActions(boost::asio::any_io_executor executor,
                                   DeviceRowServices services, FindDeviceRow findRow)
    : m_executor(std::move(executor)), m_services(services), m_findRow(std::move(findRow)) {}

DeviceRowActions::~DeviceRowActions() { *m_alive = false; }

void DeviceRowActions::start(boost::asio::awaitable<void> task) const {
  loop::spawnDetached(m_executor, std::move(task));
}

// The device is taken by value, so the coroutine owns its copy and may change authEnabled while it
// is suspended.
boost::asio::awaitable<void> DeviceRowActions::refresh(device::DiscoveredDevice device) const {
  // Expires when this object is destroyed. It is checked after each wait, because m_services is a
  // member and must not be read afterwards.
  const std::weak_ptr<bool> alive = m_alive;
  // Comes before the status request, so that a remembered password can already serve for it.
  co_await m_services.signIn.recall(device);
  if (alive.expired()) {
    co_return;
  }
  co_await m_services.deviceStates.loadStatus(device);
  if (alive.expired()) {
    co_return;
  }
  // Example: a record without protection whose first load ends locked is marked protected. If no
  // password is known, it is recalled once more, and only if that finds one is the status loaded a
  // second time. There is no loop, so a refresh makes at most two loads.
  if (!device.authEnabled && m_services.deviceStates.stateFor(device.mac).locked) {
    // The device asks for a password that its record does not know of (it was saved before it
    // got one): from now on it counts as protected, and a remembered password serves as it
    // would have had the record said so.
    device.authEnabled = true;
    if (!m_services.signIn.passwordKnown(device.mac)) {
      co_await m_services.signIn.recall(device);
      if (alive.expired()) {
        co_return;
      }
      if (m_services.signIn.passwordKnown(device.mac)) {
        co_await m_services.deviceStates.loadStatus(device);
        if (alive.expired()) {
          co_return;
        }
      }
    }
  }
  // Read again from the store, so that the ids come from the latest load. The device passed on
  // carries authEnabled as set above, which lets the project learn of the protection.
  auto ids = device::statusChannelIds(m_services.deviceStates.stateFor(device.mac));
  m_services.projects.syncDevice(device, std::move(ids));
}

// Unlike retry, this does not go through announcingFailure, as there is no row whose label could
// be named.
void DeviceRowActions::startRefresh(device::DiscoveredDevice device) const {
  start(refresh(std::move(device)));
}

void DeviceRowActions::startForRow(const view::DeviceRow& row,
                                   boost::asio::awaitable<void> request) const {
  start(announcingFailure(std::move(request), row.device.mac, row.label, m_services.announcer,
                          m_services.deviceStates, m_services.language));
}

void DeviceRowActions::retry(std::string_view rowId) const {
  if (auto found = m_findRow(rowId)) {
    startForRow(*found, refresh(found->device));
  }
}

void DeviceRowActions::sendToRow(
    std::string_view rowId,
    const std::function<std::optional<device::ChannelCommand>(const DeviceRow&)>& commandFor)
    const {
  auto found = m_findRow(rowId);
  // Device rows without channels and meter rows end here. The commandFor functions rely on this
  // check when they dereference channelId.
  if (!found || !found->channelId) return;
  // An empty command means that the action does not suit this kind of channel; nothing is sent and
  // nothing is announced.
  if (auto command = commandFor(*found)) {
    startForRow(*found, m_services.deviceStates.sendCommand(found->device, std::move(*command)));
  }
}

void DeviceRowActions::switchChannel(std::string_view rowId, device::SwitchAction action) const {
  sendToRow(rowId, [action](const DeviceRow& row) -> std::optional<device::ChannelCommand> {
    switch (row.channelKind) {
      case device::ChannelKind::Switch:
        return device::SwitchCommand{*row.channelId, action};
      case device::ChannelKind::Light:
        // No level is given here; setLevel is the method that passes one.
        return device::LightCommand{*row.channelId, action, std::nullopt};
      case device::ChannelKind::Cover:
        break;
    }
    return std::nullopt;
  });
}

void DeviceRowActions::moveCover(std::string_view rowId, device::CoverAction action) const {
  sendToRow(rowId, [action](const DeviceRow& row) -> std::optional<device::ChannelCommand> {
    if (row.channelKind != device::ChannelKind::Cover) return std::nullopt;
    return device::CoverCommand{*row.channelId, action, 0};
  });
}

// The same number means a position for a cover and a brightness for a light: 40 sends a cover to
// 40, and turns a light on at 40. A switch has no level, so its row is left alone.
void DeviceRowActions::setLevel(std::string_view rowId, int percent) const {
  sendToRow(rowId, [percent](const DeviceRow& row) -> std::optional<device::ChannelCommand> {
    switch (row.channelKind) {
      case device::ChannelKind::Cover:
        return device::CoverCommand{*row.channelId, device::CoverAction::GoTo, percent};
      case device::ChannelKind::Light:
        return device::LightCommand{*row.channelId, device::SwitchAction::On, percent};
      case device::ChannelKind::Switch:
        break;
    }
    return std::nullopt;
  });
}

void DeviceRowActions::registerChannelCommands(bridge::CommandTable& table,
                                               std::string_view page,
                                               bridge::ArgRule rowRule) const {
  // For the page "project" the commands become "project.cover" and "project.setLevel".
  const std::string prefix = std::string(page) + ".";
  table.add(prefix + "cover", {rowRule, coverActionRule()},
            [this](const nlohmann::json& args, bridge::CommandReply reply) {
              if (const auto action =
                      device::parseCoverAction(args["action"].get<std::string>())) {
                moveCover(args["row"].get<std::string>(), *action);
              }
              // Answered whether or not the action was understood, and without waiting for the
              // device. The reply therefore says only that the command was taken.
              answered(reply);
            });
  table.add(prefix + "setLevel", {rowRule, levelRule()},
            [this](const nlohmann::json& args, bridge::CommandReply reply) {
              setLevel(args["row"].get<std::string>(), args["value"].get<int>());
              answered(reply);
            });
}

void DeviceRowActions::registerSignInCommands(bridge::CommandTable& table, std::string_view page,
                                              bridge::ArgRule rowRule) const {
  // The namespace is needed: inside this method the plain name would find the member function
  // itself.
  view::registerSignInCommands(
      table, page,
      {.executor = m_executor,
       .forms = m_services.signIn,
       .rowDevice = [this](std::string_view rowId) -> std::optional<device::DiscoveredDevice> {
         // The row is looked up anew for each call, so the form works with the device as the page
         // lists it at that moment.
         auto found = m_findRow(rowId);
         if (!found) return std::nullopt;
         return std::move(found->device);
       },
       .refresh = [this](device::DiscoveredDevice device) { return refresh(std::move(device)); },
       .rowRule = rowRule,
       .signedIn =
           [this, alive = std::weak_ptr<bool>(m_alive)](const device::DiscoveredDevice& device,
                                                        SignInOutcome outcome) {
             // A sign-in can end after this object is gone, so the weak pointer is captured beside
             // this and tested before any member is read.
             if (alive.expired()) return;
             announceSignIn(device, outcome, m_services.signIn, m_services.deviceStates,
                            m_services.language, m_services.announcer);
           }});
}

std::function<device::DeviceState(std::string_view mac)> currentStates(
    device::DeviceStateStore& store) {
  return [states = store.all().get()](std::string_view mac) {
    const auto found = states->find(mac);
    // A MAC without an entry gets the initial state, which is what RowContext::state promises to
    // buildRows.
    return found == states->end() ? device::initialDeviceState() : found->second;
  };
}

}  // namespace velmora::view
