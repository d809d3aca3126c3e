/*
 * Keeps the published map of device states and runs the coroutines that change it. A request takes
 * a number from startRequest, awaits the device, and writes its outcome only while that number is
 * still the device's latest. A successful command continues into loadStatus, and a cover command
 * then into followCover, which polls through readStatus. Changes to the map go through setState,
 * which keeps the revision and the change log in step with it.
 */
#include "core/device/device_state_store.hpp"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <utility>

#include "core/device/device_result.hpp"

namespace velmora::device {

DeviceState errorState(const DeviceError& error) {
  return DeviceState{.status = std::nullopt,
                     .busy = false,
                     .error = DeviceStateError::from(error),
                     .locked = error.locked()};
}

// Rethrowing is how the type of the stored exception is found. A null pointer, or an exception
// that is not a DeviceFailure, ends at the unexpected state below.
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

// The reference binds to the store's own m_noPasswords, which is declared before m_passwords and
// so is constructed first.
DeviceStateStore::DeviceStateStore(const DeviceControl& control)
    : m_control(control), m_passwords(m_noPasswords) {}

DeviceStateStore::DeviceStateStore(const DeviceControl& control,
                                   auth::PasswordMemory& passwords)
    : m_control(control), m_passwords(passwords) {}

void DeviceStateStore::settlePassword(const DiscoveredDevice& device,
                                      const auth::SharedCredentials& used) {
  // A request sent without credentials proves nothing about a password, so there is nothing to
  // settle.
  if (!used) return;
  const auto scheme = device.generation == 1 ? auth::AuthScheme::Basic : auth::AuthScheme::Digest;
  m_passwords.settle(device.mac, used, scheme, m_control.digestRealm(device.mac));
}

// Returns a copy, so a caller can edit it or hold it across a co_await while the map goes on
// changing.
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
  // One entry is logged per revision, so the newest entry belongs to m_revision. After 5000
  // changes the log holds revisions 905 to 5000.
  m_changes.push_back(mac);
  if (m_changes.size() > CHANGE_LOG_LENGTH) m_changes.pop_front();
  // Publishing comes last, so that whoever it notifies finds the change already counted and
  // logged.
  m_states.set(Value(m_current));
}

std::optional<std::vector<std::string>> DeviceStateStore::changedSince(
    Revision revision) const {
  // The counters are unsigned: a revision ahead of the current one would wrap around in the
  // subtraction below.
  if (revision > m_revision) return std::nullopt;
  const auto count = m_revision - revision;
  if (count > m_changes.size()) return std::nullopt;
  // With m_revision 10 and revision 7, count is 3 and the last three entries are returned. Equal
  // revisions give an empty list, which means no change, unlike none.
  return std::vector<std::string>(m_changes.end() - static_cast<std::ptrdiff_t>(count),
                                  m_changes.end());
}

// One counter serves every device, so numbers never repeat between them. Replacing the device's
// entry is what outdates its earlier requests.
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
  // The number is taken before the password check, so that a reply still on its way from an
  // earlier request cannot overwrite the locked state.
  const auto request = startRequest(device.mac);
  auto credentials = m_passwords.find(device.mac);
  if (device.authEnabled && !credentials) {
    setState(device.mac, errorState(DeviceError{DeviceErrorCode::Locked, {}}));
    co_return;
  }
  // Only busy and error change here; the last status stays visible while the new one is read.
  auto loading = stateFor(device.mac);
  loading.busy = true;
  loading.error = std::nullopt;
  setState(device.mac, std::move(loading));
  co_await readStatus(device, request, std::move(credentials));
}

// The device is taken by reference because both callers keep it in their own coroutine frame and
// await this read to its end.
boost::asio::awaitable<void> DeviceStateStore::readStatus(const DiscoveredDevice& device,
                                                          RequestNumber request,
                                                          auth::SharedCredentials credentials) {
  DeviceState outcome;
  try {
    auto status = co_await m_control.getStatus(device, credentials);
    if (status) {
      // The password is settled even when a later request has outdated this one, since the device
      // accepted it either way.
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
  co_await sendCommand(std::move(device), SwitchCommand{channel, action});
}

boost::asio::awaitable<void> DeviceStateStore::sendCommand(DiscoveredDevice device,
                                                           ChannelCommand command) {
  auto sending = stateFor(device.mac);
  // No co_await stands between this check and the setState that marks the device busy, so two
  // commands on the core loop cannot both pass.
  if (sending.busy || sending.locked) co_return;
  const auto request = startRequest(device.mac);
  sending.busy = true;
  sending.error = std::nullopt;
  setState(device.mac, std::move(sending));

  std::optional<DeviceState> failed;
  try {
    const auto credentials = m_passwords.find(device.mac);
    const auto sent = co_await m_control.sendCommand(device, command, credentials);
    if (sent) settlePassword(device, credentials);
    if (!sent) failed = errorState(sent.error());
  } catch (...) {
    failed = errorState(std::current_exception());
  }
  if (failed) {
    // A read started during the command has the newer word on the device, and its outcome
    // stands.
    if (isLatest(device.mac, request)) setState(device.mac, std::move(*failed));
    co_return;
  }
  // The command leaves busy set; this read takes a new number and clears the flag with its
  // outcome. The device is copied because followCover may still need it.
  co_await loadStatus(device);
  if (commandKind(command) == ChannelKind::Cover) {
    co_await followCover(std::move(device), commandChannel(command));
  }
}

namespace {

// The cover's channel in the state's status, if the status lists it.
const Channel* coverIn(const DeviceState& state, int channel) {
  if (!state.status) return nullptr;
  for (const auto& each : state.status->channels) {
    if (each.kind == ChannelKind::Cover && each.id == channel) return &each;
  }
  return nullptr;
}

// A cover that the status does not list, or one without a known state, counts as not moving, which
// ends the following.
bool isMoving(const Channel* cover) {
  return cover != nullptr && cover->cover &&
         (*cover->cover == CoverState::Opening || *cover->cover == CoverState::Closing);
}

}  // namespace

boost::asio::awaitable<void> DeviceStateStore::followCover(DiscoveredDevice device, int channel) {
  // A move ends by itself on the device; the margin covers the last read after it.
  constexpr std::chrono::seconds MARGIN{3};
  const Channel* cover = coverIn(stateFor(device.mac), channel);
  if (!isMoving(cover)) co_return;
  const auto limit = cover->moveSeconds
                         ? std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(*cover->moveSeconds)) + MARGIN
                         : std::chrono::steady_clock::duration(COVER_FOLLOW_LIMIT);
  const auto until = std::chrono::steady_clock::now() + limit;
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor);
  while (std::chrono::steady_clock::now() < until) {
    // The wait comes before the read because loadStatus, or the previous round, has only just read
    // the status.
    timer.expires_after(COVER_FOLLOW_INTERVAL);
    co_await timer.async_wait(boost::asio::use_awaitable);
    // The state is fetched again because other requests may have run during the wait. A failed
    // read leaves an error in it, so following ends in the round after a failure.
    const auto state = stateFor(device.mac);
    // Another request took over (a Stop, a switch, a refresh): it reads the state itself.
    if (state.busy || state.locked || state.error || !isMoving(coverIn(state, channel))) {
      co_return;
    }
    // The read takes a number but does not set busy, so sendCommand still accepts a Stop
    // meanwhile. If this read is number 8 and the Stop becomes 9, the outcome of 8 is dropped.
    const auto request = startRequest(device.mac);
    co_await readStatus(device, request, m_passwords.find(device.mac));
  }
}

}  // namespace velmora::device
