/*
 * Builds the status JSON of covers, lights and meters, and carries out the cover and light
 * methods. A method first resolves its `id` to an instance, then validates its other arguments,
 * and only then changes the state. The argument helpers return a variant holding either the result
 * or a finished error reply, which the caller passes on as it is. Cover behaviour over time lives
 * in SimulatedCover, which is asked for its state at a given `now`; this code turns the answers
 * into the fields of the reply.
 */
#include "devsim/rpc_parts.hpp"

#include <cmath>
#include <optional>
#include <variant>

#include "devsim/device_api.hpp"

namespace velmora::devsim {
namespace {

using nlohmann::json;
using Clock = SimulatedCover::Clock;

constexpr unsigned MAX_LEVEL = 100;
constexpr int INVALID_ARGUMENT = -103;
constexpr int NOT_FOUND = -105;
constexpr int FAILED_PRECONDITION = -109;
// The devices answer an RPC that fails over HTTP with this status and the error as the body.
constexpr unsigned RPC_ERROR_STATUS = 500;
constexpr double MAINS_VOLTAGE = 230.9;

// Motion takes precedence over position, so a moving cover is never called open or closed. At
// rest, 100 is "open", 0 is "closed" and anything between, such as 60, is "stopped".
const char* coverStateName(const SimulatedCover& cover, Clock::time_point now) {
  switch (cover.motionAt(now)) {
    case SimulatedCover::Motion::opening:
      return "opening";
    case SimulatedCover::Motion::closing:
      return "closing";
    case SimulatedCover::Motion::resting:
      break;
  }
  const unsigned position = cover.positionAt(now);
  return position == MAX_LEVEL ? "open" : position == 0 ? "closed" : "stopped";
}

json directionName(SimulatedCover::Direction direction) {
  switch (direction) {
    case SimulatedCover::Direction::open:
      return "open";
    case SimulatedCover::Direction::close:
      return "close";
    case SimulatedCover::Direction::none:
      break;
  }
  // Written as JSON null for a cover that has no last direction.
  return nullptr;
}

// Amperes rounded to three decimals: 460 W at 230.9 V is 1.9922 A and gives 1.992.
double current(double watts) { return std::round(watts / MAINS_VOLTAGE * 1000) / 1000; }

// The instance named by the request's `id`, or the error reply that the device gives.
template <class Item>
std::variant<Item*, Reply> instanceOf(std::vector<Item>& items, const RequestTarget& target) {
  const auto id = target.param("id");
  if (!id) return rpcError(RPC_ERROR_STATUS, INVALID_ARGUMENT, "Missing required argument 'id'!");
  const auto index = parseIndex(*id);
  if (!index || *index >= items.size()) {
    return rpcError(RPC_ERROR_STATUS, NOT_FOUND,
                    "Argument 'id', value " + std::string{*id} + " not found!");
  }
  // Points into the vector itself, so that callers change the live item. The pointer holds until
  // the vector is resized.
  return &items[*index];
}

// A percentage argument: none when absent; an error reply when it is not a number to 100.
std::variant<std::optional<unsigned>, Reply> levelArgument(const RequestTarget& target,
                                                           std::string_view name) {
  const auto text = target.param(name);
  // Absent is not an error here, because each caller decides whether the argument is required:
  // Cover.GoToPosition needs `pos`, Light.Set can do without `brightness`.
  if (!text) return std::optional<unsigned>{};
  const auto value = parseIndex(*text);
  // Empty text, a sign or a fraction fails in parseIndex; "101" parses but exceeds the limit. Both
  // give the same error.
  if (!value || *value > MAX_LEVEL) {
    return rpcError(RPC_ERROR_STATUS, INVALID_ARGUMENT,
                    "Argument '" + std::string{name} + "' must be from 0 to 100!");
  }
  return std::optional<unsigned>{*value};
}

// Works like levelArgument for flags: empty when absent, an error reply for anything but the exact
// words "true" and "false".
std::variant<std::optional<bool>, Reply> flagArgument(const RequestTarget& target,
                                                      std::string_view name) {
  const auto text = target.param(name);
  if (!text) return std::optional<bool>{};
  if (*text != "true" && *text != "false") {
    return rpcError(RPC_ERROR_STATUS, INVALID_ARGUMENT,
                    "Argument '" + std::string{name} + "' must be true or false!");
  }
  return std::optional<bool>{*text == "true"};
}

}  // namespace

// The HTTP status and the code in the body are separate: a missing argument is status 500 with
// code -103.
Reply rpcError(unsigned httpStatus, int code, const std::string& message) {
  return jsonReply({{"code", code}, {"message", message}}, httpStatus);
}

// Fahrenheit is rounded to one decimal: 41.3 °C is 106.34 °F and is reported as 106.3.
json temperatureReading(double celsius) {
  return {{"tC", celsius}, {"tF", std::round((celsius * 9 / 5 + 32) * 10) / 10}};
}

// The counters stay at zero, since no energy is added up while the simulator runs.
json energyCounter() {
  return {{"total", 0.0}, {"by_minute", {0.0, 0.0, 0.0}}, {"minute_ts", SIMULATED_UNIXTIME}};
}

// Motion, power, position and target are all taken at the same `now`, so the fields of one reply
// agree with each other.
json rpcCover(const SimulatedCover& cover, unsigned id, Clock::time_point now) {
  const double power = cover.powerAt(now);
  json result{{"id", id},
              {"source", "init"},
              {"state", coverStateName(cover, now)},
              {"apower", power},
              {"voltage", MAINS_VOLTAGE},
              {"current", current(power)},
              {"pf", power > 0 ? 0.95 : 0.0},
              {"freq", 50.0},
              {"aenergy", energyCounter()},
              {"temperature", temperatureReading(40.2)},
              {"pos_control", cover.calibrated()},
              {"last_direction", directionName(cover.lastDirection())}};
  // Without calibration the position fields are left out, and pos_control above is false.
  if (cover.calibrated()) {
    result["current_pos"] = cover.positionAt(now);
    // Present only while the cover reports a target for this moment.
    if (const auto target = cover.targetAt(now)) result["target_pos"] = *target;
  }
  if (cover.motionAt(now) != SimulatedCover::Motion::resting) {
    result["move_timeout"] = cover.moveSeconds();
    // The replies' clock stands still (SIMULATED_UNIXTIME), so every move started "now".
    result["move_started_at"] = SIMULATED_UNIXTIME;
  }
  return result;
}

json rpcLight(const LightSpec& light, unsigned id) {
  const double power = light.on ? light.power : 0.0;
  return {{"id", id},
          {"source", "init"},
          {"output", light.on},
          {"brightness", light.brightness},
          {"temperature", temperatureReading(38.9)},
          {"apower", power},
          {"voltage", MAINS_VOLTAGE},
          {"current", current(power)},
          {"aenergy", energyCounter()}};
}

// Chooses the layout by component name: "em" has three phases with totals, "em1" a single phase,
// and other names the plain single-channel form with energy counters.
json rpcMeter(const MeterSpec& meter, unsigned id) {
  if (meter.component == "em") {
    json result{{"id", id}, {"n_current", nullptr}};
    double total = 0;
    const char* phases[] = {"a", "b", "c"};
    for (std::size_t phase = 0; phase < 3; ++phase) {
      const std::string prefix = std::string{phases[phase]} + "_";
      // An "em" meter needs three power values; at() throws std::out_of_range when there are
      // fewer.
      const double power = meter.power.at(phase);
      total += power;
      result[prefix + "current"] = current(power);
      result[prefix + "voltage"] = MAINS_VOLTAGE;
      result[prefix + "act_power"] = power;
      result[prefix + "aprt_power"] = power;
      result[prefix + "pf"] = 1.0;
      result[prefix + "freq"] = 50.0;
    }
    // Computed from the summed power, which works because the phases share one voltage: 230.9 W on
    // each gives 692.7 W and 3 A.
    result["total_current"] = current(total);
    result["total_act_power"] = total;
    result["total_aprt_power"] = total;
    return result;
  }
  // The single-channel forms use the first power value, so the list must not be empty.
  const double power = meter.power.front();
  if (meter.component == "em1") {
    return {{"id", id},          {"current", current(power)}, {"voltage", MAINS_VOLTAGE},
            {"act_power", power}, {"aprt_power", power},      {"pf", 1.0},
            {"freq", 50.0},       {"calibration", "factory"}};
  }
  return {{"id", id},         {"voltage", MAINS_VOLTAGE}, {"current", current(power)},
          {"apower", power},  {"freq", 50.0},             {"aenergy", energyCounter()},
          {"ret_aenergy", energyCounter()}};
}

Reply coverMethod(LiveState& state, std::string_view method, const RequestTarget& target,
                  Clock::time_point now) {
  auto found = instanceOf(state.covers, target);
  if (auto* error = std::get_if<Reply>(&found)) return std::move(*error);
  SimulatedCover& cover = *std::get<SimulatedCover*>(found);
  // The vector is contiguous, so the distance from its start gives back the index that the request
  // named.
  const auto id = static_cast<unsigned>(&cover - state.covers.data());
  if (method == "Cover.GetStatus") return jsonReply(rpcCover(cover, id, now));
  if (method == "Cover.Open") {
    cover.open(now);
  } else if (method == "Cover.Close") {
    cover.close(now);
  } else if (method == "Cover.Stop") {
    cover.stop(now);
  } else {
    auto position = levelArgument(target, "pos");
    if (auto* error = std::get_if<Reply>(&position)) return std::move(*error);
    const auto pos = std::get<std::optional<unsigned>>(position);
    if (!pos) return rpcError(RPC_ERROR_STATUS, INVALID_ARGUMENT, "Missing required argument 'pos'!");
    // goTo returns false when it refuses the move, which is reported as a failed precondition.
    if (!cover.goTo(*pos, now)) {
      return rpcError(RPC_ERROR_STATUS, FAILED_PRECONDITION, "Cover is not calibrated!");
    }
  }
  // Success has no data to return, so the body is a literal null.
  return jsonReply(nullptr);
}

// Light.GetStatus and Light.Toggle need just the id; what follows them is Light.Set.
Reply lightMethod(LiveState& state, std::string_view method, const RequestTarget& target) {
  auto found = instanceOf(state.lights, target);
  if (auto* error = std::get_if<Reply>(&found)) return std::move(*error);
  LightSpec& light = *std::get<LightSpec*>(found);
  const auto id = static_cast<unsigned>(&light - state.lights.data());
  if (method == "Light.GetStatus") return jsonReply(rpcLight(light, id));
  if (method == "Light.Toggle") {
    light.on = !light.on;
    return jsonReply(nullptr);
  }
  // Both arguments are checked before either is applied: on=true with brightness=150 is refused
  // and leaves the light off if it was off.
  auto on = flagArgument(target, "on");
  if (auto* error = std::get_if<Reply>(&on)) return std::move(*error);
  auto brightness = levelArgument(target, "brightness");
  if (auto* error = std::get_if<Reply>(&brightness)) return std::move(*error);
  const auto newOn = std::get<std::optional<bool>>(on);
  const auto newBrightness = std::get<std::optional<unsigned>>(brightness);
  if (!newOn && !newBrightness) {
    return rpcError(RPC_ERROR_STATUS, INVALID_ARGUMENT, "Missing argument 'on' or 'brightness'!");
  }
  // Each field changes only if it was given, so setting the brightness does not switch the light
  // on.
  if (newOn) light.on = *newOn;
  if (newBrightness) light.brightness = *newBrightness;
  return jsonReply(nullptr);
}

}  // namespace velmora::devsim
