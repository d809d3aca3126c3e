#include "core/device/device_state_store.hpp"

#include <utility>

#include "core/device/device_result.hpp"

namespace velmora::device {

DeviceState errorState(const DeviceError& error) {
  return DeviceState{.status = std::nullopt,
                     .busy = false,
                     .error = DeviceStateError::from(error),
                     .locked = error.locked()};
}

DeviceState errorState(const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const DeviceFailure& deviceFailure) {
    return errorState(deviceFailure.error());
  } catch (...) {
  }
  return DeviceState{.status = std::nullopt,
                     .busy = false,
                     .error = DeviceStateError::unexpected(),
                     .locked = false};
}

DeviceStateStore::DeviceStateStore(const DeviceControl& control)
    : m_control(control), m_passwords(m_noPasswords) {}

DeviceStateStore::DeviceStateStore(const DeviceControl& control,
                                   auth::PasswordMemory& passwords)
    : m_control(control), m_passwords(passwords) {}

void DeviceStateStore::settlePassword(const DiscoveredDevice& device,
                                      const auth::SharedCredentials& used) {
  if (!used) return;
  const auto scheme = device.generation == 1 ? auth::AuthScheme::Basic : auth::AuthScheme::Digest;
  m_passwords.settle(device.mac, used, scheme, m_control.digestRealm(device.mac));
}

DeviceState DeviceStateStore::stateFor(std::string_view mac) const {
  const auto& states = *m_states.get();
  const auto found = states.find(mac);
  return found == states.end() ? initialDeviceState() : found->second;
}

void DeviceStateStore::setState(const std::string& mac, DeviceState state) {
  // While anyone besides this store and m_states holds the current map, the change goes into a
  // copy, so that a map once handed out never changes. When nobody does, the map changes in
  // place: a project of thousands of devices would otherwise copy the whole map for every one of
  // their status reads, which takes quadratic time.
  if (m_current.use_count() > 2) m_current = std::make_shared<DeviceStateMap>(*m_current);
  m_current->insert_or_assign(mac, std::move(state));
  ++m_revision;
  m_changes.push_back(mac);
  if (m_changes.size() > CHANGE_LOG_LENGTH) m_changes.pop_front();
  m_states.set(Value(m_current));
}

std::optional<std::vector<std::string>> DeviceStateStore::changedSince(
    Revision revision) const {
  if (revision > m_revision) return std::nullopt;
  const auto count = m_revision - revision;
  if (count > m_changes.size()) return std::nullopt;
  return std::vector<std::string>(m_changes.end() - static_cast<std::ptrdiff_t>(count),
                                  m_changes.end());
}

DeviceStateStore::RequestNumber DeviceStateStore::startRequest(const std::string& mac) {
  const auto request = ++m_requestsStarted;
  m_latestRequest.insert_or_assign(mac, request);
  return request;
}

bool DeviceStateStore::isLatest(const std::string& mac, RequestNumber request) const {
  const auto found = m_latestRequest.find(mac);
  return found != m_latestRequest.end() && found->second == request;
}

boost::asio::awaitable<void> DeviceStateStore::loadStatus(DiscoveredDevice device) {
  const auto request = startRequest(device.mac);
  auto credentials = m_passwords.find(device.mac);
  if (device.authEnabled && !credentials) {
    setState(device.mac, errorState(DeviceError{DeviceErrorCode::Locked, {}}));
    co_return;
  }
  auto loading = stateFor(device.mac);
  loading.busy = true;
  loading.error = std::nullopt;
  setState(device.mac, std::move(loading));

  DeviceState outcome;
  try {
    auto status = co_await m_control.getStatus(device, credentials);
    if (status) {
      settlePassword(device, credentials);
      outcome = DeviceState{
          .status = std::move(*status), .busy = false, .error = std::nullopt, .locked = false};
    } else {
      outcome = errorState(status.error());
    }
  } catch (...) {
    outcome = errorState(std::current_exception());
  }
  if (isLatest(device.mac, request)) setState(device.mac, std::move(outcome));
}

boost::asio::awaitable<void> DeviceStateStore::switchChannel(DiscoveredDevice device, int channel,
                                                             SwitchAction action) {
  auto switching = stateFor(device.mac);
  if (switching.busy || switching.locked) co_return;
  const auto request = startRequest(device.mac);
  switching.busy = true;
  switching.error = std::nullopt;
  setState(device.mac, std::move(switching));

  std::optional<DeviceState> failed;
  try {
    const auto credentials = m_passwords.find(device.mac);
    const auto switched = co_await m_control.setSwitch(device, channel, action, credentials);
    if (switched) settlePassword(device, credentials);
    if (!switched) failed = errorState(switched.error());
  } catch (...) {
    failed = errorState(std::current_exception());
  }
  if (failed) {
    // A read started during the switch has the newer word on the device, and its outcome stands.
    if (isLatest(device.mac, request)) setState(device.mac, std::move(*failed));
    co_return;
  }
  co_await loadStatus(std::move(device));
}

}  // namespace velmora::device
