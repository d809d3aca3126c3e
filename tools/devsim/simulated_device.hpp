#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devsim/fault.hpp"
#include "devsim/household.hpp"
#include "devsim/live_state.hpp"
#include "devsim/reply.hpp"
#include "devsim/sign_in_guard.hpp"

namespace velmora::devsim {

// One device while the simulator runs: its description, the state of its switches, covers and
// lights, the faults in force and the requests it has seen. Touched only from the simulator's event loop.
class SimulatedDevice {
 public:
  explicit SimulatedDevice(DeviceSpec spec);

  [[nodiscard]] const DeviceSpec& spec() const { return m_spec; }
  [[nodiscard]] const std::vector<bool>& switches() const { return m_state.switches; }
  [[nodiscard]] const LiveState& state() const { return m_state; }
  [[nodiscard]] const std::vector<Fault>& faults() const { return m_faults; }

  // Notes a request target in the bounded request log.
  void record(std::string_view target);

  // The first fault in force that applies to the path, if any.
  [[nodiscard]] std::optional<Fault> faultFor(std::string_view path) const;

  // The device's normal answer, or its 401 when the request does not sign in as the device's
  // password asks; may switch a channel.
  [[nodiscard]] Reply answer(std::string_view target, std::string_view authorization = {});

  // A new password, none to lift the protection; a first-generation device takes a user name.
  void setPassword(std::optional<std::string> password, std::optional<std::string> user) {
    m_guard.setPassword(std::move(password), std::move(user));
  }
  // Every Digest nonce handed out so far counts as expired from now on.
  void expireNonces() { m_guard.expireNonces(); }

  // The newest fault takes precedence over the ones already in force.
  void addFault(Fault fault);
  void setFaults(std::vector<Fault> faults);

  // False when the channel does not exist.
  [[nodiscard]] bool setSwitch(std::size_t channel, bool on);

  // As if operated on the device itself. A cover command is "open", "close" or "stop", or a
  // position; the answer is empty, or why nothing happened.
  enum class CoverGo { open, close, stop, toPosition };
  [[nodiscard]] std::string moveCover(std::size_t index, CoverGo go, unsigned position = 0);
  [[nodiscard]] std::string setLight(std::size_t index, std::optional<bool> on,
                                     std::optional<unsigned> brightness);
  // "relay" or "roller", for a first-generation device that has modes. Entering roller mode
  // switches the relays off; a change of mode stops the covers where they are.
  [[nodiscard]] std::string setMode(const std::string& mode);

  // Back to the description: switch, cover and light states, mode and faults as described,
  // request log emptied.
  void reset();

  [[nodiscard]] nlohmann::json describe() const;
  [[nodiscard]] nlohmann::json requestLog() const;

 private:
  DeviceSpec m_spec;
  LiveState m_state;
  std::vector<Fault> m_faults;
  SignInGuard m_guard;
  std::deque<std::string> m_requests;
  std::uint64_t m_requestCount = 0;
};

using Devices = std::vector<std::unique_ptr<SimulatedDevice>>;

// Finds a device by its MAC in any spelling (separators and letter case do not matter).
[[nodiscard]] SimulatedDevice* findDevice(const Devices& devices, std::string_view mac);

}  // namespace velmora::devsim
