#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "devsim/live_state.hpp"
#include "devsim/reply.hpp"
#include "devsim/request_target.hpp"

namespace velmora::devsim {

// The later generations' covers, lights and meters: their components in a status and their
// RPC methods.

// The error reply of an RPC over HTTP: {"code": <code>, "message": <message>}.
[[nodiscard]] Reply rpcError(unsigned httpStatus, int code, const std::string& message);

[[nodiscard]] nlohmann::json temperatureReading(double celsius);
[[nodiscard]] nlohmann::json energyCounter();

[[nodiscard]] nlohmann::json rpcCover(const SimulatedCover& cover, unsigned id,
                                      SimulatedCover::Clock::time_point now);
[[nodiscard]] nlohmann::json rpcLight(const LightSpec& light, unsigned id);
// The component "em", "em1" or "pm1" of one meter.
[[nodiscard]] nlohmann::json rpcMeter(const MeterSpec& meter, unsigned id);

// Cover.Open, Cover.Close, Cover.Stop, Cover.GoToPosition and Cover.GetStatus.
[[nodiscard]] Reply coverMethod(LiveState& state, std::string_view method,
                                const RequestTarget& target, SimulatedCover::Clock::time_point now);
// Light.Set, Light.Toggle and Light.GetStatus.
[[nodiscard]] Reply lightMethod(LiveState& state, std::string_view method,
                                const RequestTarget& target);

}  // namespace velmora::devsim
