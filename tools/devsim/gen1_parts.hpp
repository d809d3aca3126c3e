#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "devsim/live_state.hpp"
#include "devsim/reply.hpp"
#include "devsim/request_target.hpp"

namespace velmora::devsim {

// The first generation's rollers and lights: their status objects and their requests.

[[nodiscard]] nlohmann::json gen1Roller(const SimulatedCover& cover,
                                        SimulatedCover::Clock::time_point now);
[[nodiscard]] nlohmann::json gen1Light(const LightSpec& light);

// /roller/<n>?go=open|close|stop|to_pos&roller_pos=<0..100>; `rest` is what follows "/roller/".
[[nodiscard]] Reply moveRoller(const DeviceSpec& spec, LiveState& state, std::string_view rest,
                               const RequestTarget& target, SimulatedCover::Clock::time_point now);

// /light/<n>?turn=on|off|toggle&brightness=<0..100>; `rest` is what follows "/light/".
[[nodiscard]] Reply setGen1Light(LiveState& state, std::string_view rest,
                                 const RequestTarget& target);

}  // namespace velmora::devsim
