/*
 * Builds the status objects of first-generation rollers and lights and carries out the requests
 * that drive them. Each request handler first resolves the index against the live state, then
 * checks its parameters, applies them and answers with the same status object that /status uses.
 * Covers are computed for a moment passed in by the caller, while a light is plain stored data.
 */
#include "devsim/gen1_parts.hpp"

#include <optional>

namespace velmora::devsim {
namespace {

using nlohmann::json;
using Clock = SimulatedCover::Clock;

constexpr unsigned MAX_LEVEL = 100;

// The switch has no default label, so that compilers which check enum switches can point out a new
// motion; resting leaves the switch and gives "stop".
const char* gen1MotionName(SimulatedCover::Motion motion) {
  switch (motion) {
    case SimulatedCover::Motion::opening:
      return "open";
    case SimulatedCover::Motion::closing:
      return "close";
    case SimulatedCover::Motion::resting:
      break;
  }
  return "stop";
}

// A percentage given in the query; none when it is not a number from 0 to 100.
std::optional<unsigned> levelOf(std::string_view text) {
  const auto value = parseIndex(text);
  // Both ends are allowed: "0" and "100" pass, "101" gives none.
  if (!value || *value > MAX_LEVEL) return std::nullopt;
  return value;
}

}  // namespace

json gen1Roller(const SimulatedCover& cover, Clock::time_point now) {
  return {{"state", gen1MotionName(cover.motionAt(now))},
          {"source", "http"},
          {"power", cover.powerAt(now)},
          {"is_valid", true},
          {"safety_switch", false},
          {"overtemperature", false},
          {"stop_reason", "normal"},
          {"last_direction",
           cover.lastDirection() == SimulatedCover::Direction::close ? "close" : "open"},
          // Without calibration the device keeps no position; the number means nothing then.
          {"current_pos", cover.calibrated() ? cover.positionAt(now) : 0u},
          {"calibrating", false},
          {"positioning", cover.calibrated()}};
}

json gen1Light(const LightSpec& light) {
  return {{"ison", light.on},
          {"source", "http"},
          {"has_timer", false},
          {"timer_started", 0},
          {"timer_duration", 0},
          {"timer_remaining", 0},
          {"mode", "white"},
          {"brightness", light.brightness},
          {"transition", 0}};
}

Reply moveRoller(const DeviceSpec& spec, LiveState& state, std::string_view rest,
                 const RequestTarget& target, Clock::time_point now) {
  // A device in relay mode has no roller at all, as the real one answers.
  const auto index = parseIndex(rest);
  if (!state.coversWork(spec) || !index || *index >= state.covers.size()) {
    return textReply(404, "Not Found");
  }
  // A reference, so the command acts on the live cover and later requests see the movement.
  SimulatedCover& cover = state.covers[*index];
  const auto go = target.param("go");
  const auto position = target.param("roller_pos");
  // A position without "go" counts as to_pos, while any other "go" wins over it:
  // go=open&roller_pos=30 opens fully and ignores the 30.
  if ((go && *go == "to_pos") || (!go && position)) {
    // A missing position and an invalid one end alike, so go=to_pos alone is refused with "Bad
    // roller_pos!".
    const auto level = position ? levelOf(*position) : std::nullopt;
    if (!level) return textReply(400, "Bad roller_pos!");
    // goTo can refuse, and its result becomes the 400. The level is checked first, so 101 is
    // reported as a bad position even on an uncalibrated roller.
    if (!cover.goTo(*level, now)) return textReply(400, "Roller is not calibrated!");
  } else if (go && *go == "open") {
    cover.open(now);
  } else if (go && *go == "close") {
    cover.close(now);
  } else if (go && *go == "stop") {
    cover.stop(now);
  } else if (go) {
    return textReply(400, "Bad go!");
  }
  // Uses the same moment as the command, so the reply describes the roller just as the command
  // takes effect. Without parameters this is a plain query.
  return jsonReply(gen1Roller(cover, now));
}

Reply setGen1Light(LiveState& state, std::string_view rest, const RequestTarget& target) {
  const auto index = parseIndex(rest);
  if (!index || *index >= state.lights.size()) return textReply(404, "Not Found");
  LightSpec& light = state.lights[*index];
  // Checked before anything changes, so that a refused request changes nothing.
  std::optional<unsigned> brightness;
  // Stays empty when the parameter is absent, which is different from an invalid value, refused
  // here.
  if (const auto given = target.param("brightness")) {
    brightness = levelOf(*given);
    if (!brightness) return textReply(400, "Bad brightness!");
  }
  const auto turn = target.param("turn");
  if (turn && *turn != "on" && *turn != "off" && *turn != "toggle") {
    return textReply(400, "Bad turn!");
  }
  // Brightness and switching are independent: brightness=40 on a light that is off stores 40 and
  // leaves it off, and brightness=0 does not turn it off.
  if (brightness) light.brightness = *brightness;
  if (turn) light.on = *turn == "toggle" ? !light.on : *turn == "on";
  return jsonReply(gen1Light(light));
}

}  // namespace velmora::devsim
