#pragma once

#include <string>
#include <vector>

#include "devsim/household.hpp"
#include "devsim/live_state.hpp"
#include "devsim/reply.hpp"
#include "devsim/request_target.hpp"

namespace velmora::devsim {

// The device's own HTTP interface: what it answers when nothing goes wrong. `state` changes when
// a request switches a channel, moves a cover or sets a light; `now` is the steady clock's time
// of the request, which decides where a moving cover is.

// First generation: /shelly, /status, /relay/<n>?turn=on|off|toggle,
// /roller/<n>?go=open|close|stop|to_pos&roller_pos=<p>, /light/<n> (and /white/<n>)
// ?turn=on|off|toggle&brightness=<b>.
[[nodiscard]] Reply answerGen1(const DeviceSpec& spec, LiveState& state,
                               const RequestTarget& target, SimulatedCover::Clock::time_point now);

// Later generations: /shelly and the RPC methods under /rpc/.
[[nodiscard]] Reply answerRpc(const DeviceSpec& spec, LiveState& state,
                              const RequestTarget& target, SimulatedCover::Clock::time_point now);

// The id a later-generation device reports, such as "shellyplus1-a8032ab12020"; also the realm
// of its Digest challenges.
[[nodiscard]] std::string deviceId(const DeviceSpec& spec);

// A fixed clock for the replies, so that runs are reproducible.
inline constexpr long long SIMULATED_UNIXTIME = 1718000000;

}  // namespace velmora::devsim
