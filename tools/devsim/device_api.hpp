#pragma once

#include <string>
#include <vector>

#include "devsim/household.hpp"
#include "devsim/reply.hpp"
#include "devsim/request_target.hpp"

namespace velmora::devsim {

// The device's own HTTP interface: what it answers when nothing goes wrong. `switches` holds the
// channel states and changes when a request switches a channel.

// First generation: /shelly, /status, /relay/<n>?turn=on|off|toggle.
[[nodiscard]] Reply answerGen1(const DeviceSpec& spec, std::vector<bool>& switches,
                               const RequestTarget& target);

// Later generations: /shelly and the RPC methods under /rpc/.
[[nodiscard]] Reply answerRpc(const DeviceSpec& spec, std::vector<bool>& switches,
                              const RequestTarget& target);

// The id a later-generation device reports, such as "shellyplus1-a8032ab12020"; also the realm
// of its Digest challenges.
[[nodiscard]] std::string deviceId(const DeviceSpec& spec);

// A fixed clock for the replies, so that runs are reproducible.
inline constexpr long long SIMULATED_UNIXTIME = 1718000000;

}  // namespace velmora::devsim
