#pragma once

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/auth/password_memory.hpp"
#include "core/device/channel_command.hpp"
#include "core/device/device_control.hpp"
#include "core/device/device_error.hpp"
#include "core/device/device_state.hpp"
#include "core/device/discovered_device.hpp"
#include "core/device/switch_action.hpp"
#include "core/loop/observable.hpp"

namespace velmora::device {

// Every device's state, keyed by its normalised MAC address.
using DeviceStateMap = std::map<std::string, DeviceState, std::less<>>;

// The failed state for a failure: its code and params for a DeviceError (locked exactly when the
// code is locked), "unexpected" with no params for anything else.
[[nodiscard]] DeviceState errorState(const DeviceError& error);
[[nodiscard]] DeviceState errorState(const std::exception_ptr& failure);

// What the program knows about each device: the last status, whether a request is under way, the
// last error and whether the device asks for a password. The map is published to the subscribers
// of all() after every change; a map that anyone holds never changes. Entries are never removed. Lives on
// the core loop, like everything it calls.
//
// Requests for one device may overlap (a refresh of the project page during a switch, the same
// device read by both pages). The state shows the outcome of the request that started last, not
// of the one that ended last: a reply that arrives after a later request was started answers an
// older question and is dropped, so a slow read can never overwrite what a switch read after it.
class DeviceStateStore {
 public:
  using Value = loop::Observable<DeviceStateMap>::Value;

  // A store that knows no passwords: every protected device stays locked.
  explicit DeviceStateStore(const DeviceControl& control);
  // A store that signs in with the passwords known to `passwords`, which outlives it.
  // A device that accepts a password settles it there (see PasswordMemory::settle).
  DeviceStateStore(const DeviceControl& control, auth::PasswordMemory& passwords);
  DeviceStateStore(const DeviceStateStore&) = delete;
  DeviceStateStore& operator=(const DeviceStateStore&) = delete;

  [[nodiscard]] loop::Observable<DeviceStateMap>& all() noexcept { return m_states; }
  // The current map of every device's state.
  [[nodiscard]] const DeviceStateMap& current() const noexcept { return *m_states.get(); }

  using Revision = std::uint64_t;
  using RequestNumber = unsigned long long;

  // Counts the changes so far, one per change of a device's state.
  [[nodiscard]] Revision revision() const noexcept { return m_revision; }
  // The MACs of the changes after `revision`, oldest first (a MAC once per change); none when
  // that revision is too far back to tell, and so any device may have changed. A view that keeps
  // what it built per device looks at these devices only.
  [[nodiscard]] std::optional<std::vector<std::string>> changedSince(Revision revision) const;

  // The device's entry, or initialDeviceState() when it has none.
  [[nodiscard]] DeviceState stateFor(std::string_view mac) const;

  // Reads the device's status and completes when its state is final, signed in when its password
  // is known. A device that reported a password at identification and whose password is not
  // known is never asked. Never fails.
  [[nodiscard]] boost::asio::awaitable<void> loadStatus(DiscoveredDevice device);

  // Switches a channel and reads the status once afterwards. Does nothing while the device is
  // busy (loading counts, so does a device never loaded) or locked: commands are dropped, not
  // queued. Never fails.
  [[nodiscard]] boost::asio::awaitable<void> switchChannel(DiscoveredDevice device, int channel,
                                                           SwitchAction action);

  // Sends a command to a switch, cover or light like switchChannel. After a cover command, while
  // the cover moves, its status is read about once a second until it stops, for at most the
  // move time the cover reports plus a margin (or COVER_FOLLOW_LIMIT when it reports none), so
  // that its row follows the movement. Those reads leave the device idle: Stop stays at hand.
  [[nodiscard]] boost::asio::awaitable<void> sendCommand(DiscoveredDevice device,
                                                         ChannelCommand command);

  // How often a moving cover is read, and how long at most when it reports no move time.
  static constexpr std::chrono::milliseconds COVER_FOLLOW_INTERVAL{1000};
  static constexpr std::chrono::seconds COVER_FOLLOW_LIMIT{120};

 private:

  void setState(const std::string& mac, DeviceState state);
  // Reads the status as the request numbered `request` and keeps the outcome if that request is
  // still the device's latest.
  [[nodiscard]] boost::asio::awaitable<void> readStatus(const DiscoveredDevice& device,
                                                        RequestNumber request,
                                                        auth::SharedCredentials credentials);
  // Reads a moving cover's status until it stops (see sendCommand).
  [[nodiscard]] boost::asio::awaitable<void> followCover(DiscoveredDevice device, int channel);
  // After the device accepted `used`: how it took them decides how they are kept.
  void settlePassword(const DiscoveredDevice& device, const auth::SharedCredentials& used);
  // Numbers a request for the device that starts now; it is the device's latest until the next.
  [[nodiscard]] RequestNumber startRequest(const std::string& mac);
  [[nodiscard]] bool isLatest(const std::string& mac, RequestNumber request) const;

  const DeviceControl& m_control;
  auth::PasswordMemory m_noPasswords;
  auth::PasswordMemory& m_passwords;
  // The current map, shared with m_states, which publishes it read-only.
  std::shared_ptr<DeviceStateMap> m_current = std::make_shared<DeviceStateMap>();
  loop::Observable<DeviceStateMap> m_states{Value(m_current)};
  // The number of the request that started last, per device.
  std::map<std::string, RequestNumber, std::less<>> m_latestRequest;
  RequestNumber m_requestsStarted = 0;
  // The MACs of the last changes, for changedSince.
  static constexpr std::size_t CHANGE_LOG_LENGTH = 4096;
  Revision m_revision = 0;
  std::deque<std::string> m_changes;
};

}  // namespace velmora::device
