#include "devsim/simulated_device.hpp"

#include "devsim/device_api.hpp"
#include "devsim/request_target.hpp"

namespace velmora::devsim {
namespace {

// Enough for a test to look back over a scan and a few switch requests.
constexpr std::size_t REQUEST_LOG_LIMIT = 256;

}  // namespace

SimulatedDevice::SimulatedDevice(DeviceSpec spec) : m_spec(std::move(spec)), m_guard(m_spec) {
  reset();
}

void SimulatedDevice::record(std::string_view target) {
  ++m_requestCount;
  m_requests.emplace_back(target);
  if (m_requests.size() > REQUEST_LOG_LIMIT) m_requests.pop_front();
}

std::optional<Fault> SimulatedDevice::faultFor(std::string_view path) const {
  for (const auto& fault : m_faults) {
    if (appliesTo(fault, path)) return fault;
  }
  return std::nullopt;
}

Reply SimulatedDevice::answer(std::string_view target, std::string_view authorization) {
  const RequestTarget parsed = parseRequestTarget(target);
  // /shelly never asks for a password; it says whether the device does.
  if (parsed.path != "/shelly") {
    if (auto refused = m_guard.check(target, authorization, SignInGuard::Clock::now())) {
      return std::move(*refused);
    }
  }
  DeviceSpec live = m_spec;
  live.auth = m_guard.protectedNow();
  return live.firstGeneration() ? answerGen1(live, m_switches, parsed)
                                : answerRpc(live, m_switches, parsed);
}

void SimulatedDevice::addFault(Fault fault) { m_faults.insert(m_faults.begin(), std::move(fault)); }

void SimulatedDevice::setFaults(std::vector<Fault> faults) { m_faults = std::move(faults); }

bool SimulatedDevice::setSwitch(std::size_t channel, bool on) {
  if (channel >= m_switches.size()) return false;
  m_switches[channel] = on;
  return true;
}

void SimulatedDevice::reset() {
  m_switches = m_spec.switches;
  m_faults = m_spec.faults;
  m_guard.reset(m_spec);
  m_requests.clear();
  m_requestCount = 0;
}

nlohmann::json SimulatedDevice::describe() const {
  nlohmann::json faults = nlohmann::json::array();
  for (const auto& fault : m_faults) faults.push_back(toJson(fault));
  return {{"mac", m_spec.mac},         {"ip", m_spec.ip},       {"gen", m_spec.generation},
          {"model", m_spec.model},     {"name", m_spec.name},   {"auth", m_guard.protectedNow()},
          {"switches", m_switches},    {"parts", m_spec.parts}, {"faults", std::move(faults)},
          {"requests", m_requestCount}};
}

nlohmann::json SimulatedDevice::requestLog() const { return m_requests; }

SimulatedDevice* findDevice(const Devices& devices, std::string_view mac) {
  const auto wanted = canonicalMac(mac);
  if (!wanted) return nullptr;
  for (const auto& device : devices) {
    if (device->spec().mac == *wanted) return device.get();
  }
  return nullptr;
}

}  // namespace velmora::devsim
