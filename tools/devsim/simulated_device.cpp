/*
 * Holds one device's live state and lets both requests and direct operation change it. answer
 * checks the sign-in, then passes the state to the handler for the device's generation, while
 * moveCover, setLight, setSwitch and setMode act on the same state without any sign-in. Logging
 * and faults are separate steps: answer neither records the request nor looks at the faults, so a
 * caller that wants them uses record and faultFor itself.
 */
#include "devsim/simulated_device.hpp"

#include "devsim/device_api.hpp"
#include "devsim/request_target.hpp"

namespace velmora::devsim {
namespace {

// Enough for a test to look back over a scan and a few switch requests.
constexpr std::size_t REQUEST_LOG_LIMIT = 256;

const char* motionName(SimulatedCover::Motion motion) {
  switch (motion) {
    case SimulatedCover::Motion::opening:
      return "opening";
    case SimulatedCover::Motion::closing:
      return "closing";
    case SimulatedCover::Motion::resting:
      break;
  }
  return "resting";
}

// The covers the device drives now (none for a first-generation device in relay mode).
nlohmann::json describeCovers(const LiveState& state, const DeviceSpec& spec) {
  nlohmann::json covers = nlohmann::json::array();
  if (!state.coversWork(spec)) return covers;
  // One reading of the clock serves all covers, so position, motion and target in a description
  // belong to the same instant.
  const auto now = SimulatedCover::Clock::now();
  for (const auto& cover : state.covers) {
    const auto target = cover.targetAt(now);
    covers.push_back({{"position", cover.positionAt(now)},
                      {"motion", motionName(cover.motionAt(now))},
                      {"target", target ? nlohmann::json(*target) : nlohmann::json(nullptr)},
                      {"calibrated", cover.calibrated()},
                      {"power", cover.powerAt(now)}});
  }
  return covers;
}

nlohmann::json describeLights(const LiveState& state) {
  nlohmann::json lights = nlohmann::json::array();
  for (const auto& light : state.lights) {
    lights.push_back({{"on", light.on}, {"brightness", light.brightness}, {"power", light.power}});
  }
  return lights;
}

}  // namespace

// m_spec is declared before m_guard and so is initialised first; the guard therefore reads the
// stored description and not the moved-from parameter. reset then fills in the state and the
// faults.
SimulatedDevice::SimulatedDevice(DeviceSpec spec) : m_spec(std::move(spec)), m_guard(m_spec) {
  reset();
}

void SimulatedDevice::record(std::string_view target) {
  // The count covers every recorded request since the last reset, while the log keeps the newest
  // 256. After 300 requests the count is 300 and the log begins with the 45th.
  ++m_requestCount;
  m_requests.emplace_back(target);
  if (m_requests.size() > REQUEST_LOG_LIMIT) m_requests.pop_front();
}

std::optional<Fault> SimulatedDevice::faultFor(std::string_view path) const {
  // The order of the list decides: addFault inserts at the front, so its fault is found before
  // older ones that match the same path.
  for (const auto& fault : m_faults) {
    if (appliesTo(fault, path)) return fault;
  }
  return std::nullopt;
}

Reply SimulatedDevice::answer(std::string_view target, std::string_view authorization) {
  const RequestTarget parsed = parseRequestTarget(target);
  // /shelly never asks for a password; it says whether the device does.
  if (parsed.path != "/shelly") {
    // The guard gets the raw target and not the parsed path, because a Digest response is computed
    // over the target with its query.
    if (auto refused = m_guard.check(target, authorization, SignInGuard::Clock::now())) {
      return std::move(*refused);
    }
  }
  // The handlers get a copy whose auth flag follows the guard, since the password may have changed
  // since the device was described. m_spec itself stays as it was, which reset relies on.
  DeviceSpec live = m_spec;
  live.auth = m_guard.protectedNow();
  const auto now = SimulatedCover::Clock::now();
  return live.firstGeneration() ? answerGen1(live, m_state, parsed, now)
                                : answerRpc(live, m_state, parsed, now);
}

void SimulatedDevice::addFault(Fault fault) { m_faults.insert(m_faults.begin(), std::move(fault)); }

void SimulatedDevice::setFaults(std::vector<Fault> faults) { m_faults = std::move(faults); }

bool SimulatedDevice::setSwitch(std::size_t channel, bool on) {
  if (channel >= m_state.switches.size()) return false;
  m_state.switches[channel] = on;
  return true;
}

// The position matters for toPosition alone. An empty string means the command was taken, even
// when the cover was already at its end and nothing moves.
std::string SimulatedDevice::moveCover(std::size_t index, CoverGo go, unsigned position) {
  if (!m_state.coversWork(m_spec) || index >= m_state.covers.size()) {
    return "no cover " + std::to_string(index);
  }
  SimulatedCover& cover = m_state.covers[index];
  const auto now = SimulatedCover::Clock::now();
  switch (go) {
    case CoverGo::open:
      cover.open(now);
      break;
    case CoverGo::close:
      cover.close(now);
      break;
    case CoverGo::stop:
      cover.stop(now);
      break;
    case CoverGo::toPosition:
      if (!cover.goTo(position, now)) return "the cover is not calibrated";
      break;
  }
  return {};
}

// The two values are independent: one left out keeps its present setting, and setting the
// brightness does not turn the light on.
std::string SimulatedDevice::setLight(std::size_t index, std::optional<bool> on,
                                      std::optional<unsigned> brightness) {
  if (index >= m_state.lights.size()) return "no light " + std::to_string(index);
  if (on) m_state.lights[index].on = *on;
  if (brightness) m_state.lights[index].brightness = *brightness;
  return {};
}

std::string SimulatedDevice::setMode(const std::string& mode) {
  if (!m_spec.firstGeneration() || m_spec.mode.empty()) return "the device has no modes";
  if (mode != "relay" && mode != "roller") return "the mode is \"relay\" or \"roller\"";
  // Asking for the mode already in force returns early, so covers under way keep moving and
  // switches keep their state.
  if (mode == m_state.mode) return {};
  const auto now = SimulatedCover::Clock::now();
  for (auto& cover : m_state.covers) cover.stop(now);
  // The relays are switched off in place; the number of channels stays the same.
  if (mode == "roller") m_state.switches.assign(m_state.switches.size(), false);
  m_state.mode = mode;
  return {};
}

// Live values are rebuilt from m_spec, including the password and the faults, so changes made
// since the start are lost. The guard also drops its nonces, and clients have to answer a new
// challenge.
void SimulatedDevice::reset() {
  m_state = LiveState::from(m_spec);
  m_faults = m_spec.faults;
  m_guard.reset(m_spec);
  m_requests.clear();
  m_requestCount = 0;
}

nlohmann::json SimulatedDevice::describe() const {
  nlohmann::json faults = nlohmann::json::array();
  for (const auto& fault : m_faults) faults.push_back(toJson(fault));
  nlohmann::json described{
      {"mac", m_spec.mac},           {"ip", m_spec.ip},       {"gen", m_spec.generation},
      {"model", m_spec.model},       {"name", m_spec.name},   {"auth", m_guard.protectedNow()},
      {"switches", m_state.switches}, {"parts", m_spec.parts}, {"faults", std::move(faults)},
      {"requests", m_requestCount},  {"covers", describeCovers(m_state, m_spec)},
      {"lights", describeLights(m_state)}};
  // The key is present just for a device with a mode, so a reader has to allow for its absence.
  if (!m_state.mode.empty()) described["mode"] = m_state.mode;
  return described;
}

nlohmann::json SimulatedDevice::requestLog() const { return m_requests; }

// The spelling is normalised before the search and compared with the stored MAC as it stands, so
// the stored one must already be in canonical form. A text that is no MAC gives null, as does an
// unknown one. The pointer is borrowed from the list and lasts as long as the device in it.
SimulatedDevice* findDevice(const Devices& devices, std::string_view mac) {
  const auto wanted = canonicalMac(mac);
  if (!wanted) return nullptr;
  for (const auto& device : devices) {
    if (device->spec().mac == *wanted) return device.get();
  }
  return nullptr;
}

}  // namespace velmora::devsim
