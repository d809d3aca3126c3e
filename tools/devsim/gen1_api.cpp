/*
 * Answers the HTTP requests of a simulated first-generation device from its fixed description and
 * its changing live state. answerGen1 chooses a handler by path: /shelly and /status build JSON
 * objects from both sources, while relay, roller and light requests may change the live state and
 * then report the part they addressed. That state is what links one request to the next, so a
 * relay switched on here shows as on in the following /status. Parts that are merely listed in the
 * description appear as constant objects that no request changes.
 */
#include <string>

#include "devsim/device_api.hpp"
#include "devsim/gen1_parts.hpp"

namespace velmora::devsim {
namespace {

using nlohmann::json;

// Looks the name up with find, since the description is const and must not gain entries; an
// unlisted part counts as 0. With parts {"emeter": 2}, "emeter" gives 2 and "roller" gives 0.
unsigned partCount(const DeviceSpec& spec, const std::string& part) {
  const auto found = spec.parts.find(part);
  return found == spec.parts.end() ? 0 : found->second;
}

// Emeters both listed and described, listed ones first.
unsigned emeterCount(const DeviceSpec& spec) {
  // parseHousehold refuses a component that is both listed and metered, so two listed emeters give
  // 2 + 0 here.
  return partCount(spec, "emeter") + static_cast<unsigned>(spec.meters.size());
}

// Live covers count only while coversWork accepts the device, so the number can differ between two
// requests if the mode changes.
unsigned rollerCount(const DeviceSpec& spec, const LiveState& state) {
  const unsigned working = state.coversWork(spec) ? static_cast<unsigned>(state.covers.size()) : 0;
  return partCount(spec, "roller") + working;
}

json identification(const DeviceSpec& spec, const LiveState& state) {
  json reply{{"type", spec.model},
             {"mac", spec.mac},
             {"auth", spec.auth},
             {"fw", spec.firmware},
             {"discoverable", false},
             {"longid", 1},
             {"num_outputs", spec.switches.size()}};
  // One meter is announced for each switch, whatever power is described for it.
  if (spec.meter) reply["num_meters"] = spec.switches.size();
  // A count of zero is false here, so the member is left out instead of being sent as 0.
  if (const unsigned rollers = rollerCount(spec, state)) reply["num_rollers"] = rollers;
  if (const unsigned emeters = emeterCount(spec)) reply["num_emeters"] = emeters;
  if (!state.mode.empty()) reply["mode"] = state.mode;
  return reply;
}

json relay(const DeviceSpec& spec, bool on) {
  json result{{"ison", on},          {"has_timer", false},   {"timer_started", 0},
              {"timer_duration", 0}, {"timer_remaining", 0}, {"source", "http"}};
  if (spec.meter) result["overpower"] = false;
  return result;
}

json repeated(unsigned count, const json& item) {
  // Starting from an explicit array makes a count of 0 give [] and not null, the value of a
  // default json.
  json list = json::array();
  for (unsigned i = 0; i < count; ++i) list.push_back(item);
  return list;
}

json meter(double power) {
  // The library turns a braced list into an object when each element is a pair that starts with a
  // string. The three numbers under "counters" do not fit that form and stay an array.
  return {{"power", power},
          {"overpower", 0.0},
          {"is_valid", true},
          {"timestamp", SIMULATED_UNIXTIME},
          {"counters", {0.0, 0.0, 0.0}},
          {"total", 0}};
}

json emeter(double power) {
  return {{"power", power},   {"reactive", 0.0}, {"pf", 0.0},           {"voltage", 231.4},
          {"is_valid", true}, {"total", 0.0},    {"total_returned", 0.0}};
}

// A relay's meter measures its load while the relay is on; a dimmer's meter its light's.
json meters(const DeviceSpec& spec, const LiveState& state) {
  json list = json::array();
  if (spec.meter) {
    for (std::size_t i = 0; i < state.switches.size(); ++i) {
      // An open relay still gets an entry, with power 0, so that meter i belongs to relay i. With
      // "power": [12.5], channel 0 reports 12.5 while on; a channel without a described power
      // reports 0.
      list.push_back(meter(state.switches[i] ? spec.powerOf(i) : 0.0));
    }
  } else if (state.switches.empty()) {
    // Reached only without a relay and without the meter flag; a device that has relays but no
    // flag reports no meters at all.
    for (const auto& light : state.lights) list.push_back(meter(light.on ? light.power : 0.0));
  }
  return list;
}

// Takes the time once from the caller, so that the rollers in one reply are all computed for the
// same instant.
json status(const DeviceSpec& spec, const LiveState& state, SimulatedCover::Clock::time_point now) {
  const std::vector<bool>& switches = state.switches;
  // Single members such as "skipped" need their double braces: with one pair of braces the library
  // would build the array ["skipped", 0] and not an object.
  json reply{{"wifi_sta", {{"connected", true}, {"ssid", "Home"}, {"ip", spec.ip}, {"rssi", -58}}},
             {"cloud", {{"enabled", false}, {"connected", false}}},
             {"mqtt", {{"connected", false}}},
             {"time", "08:13"},
             {"unixtime", SIMULATED_UNIXTIME},
             {"serial", 1},
             {"has_update", false},
             {"mac", spec.mac},
             {"cfg_changed_cnt", 0},
             {"actions_stats", {{"skipped", 0}}},
             {"update",
              {{"status", "idle"},
               {"has_update", false},
               {"new_version", spec.firmware},
               {"old_version", spec.firmware}}},
             {"ram_total", 50592},
             {"ram_free", 38920},
             {"fs_size", 233681},
             {"fs_free", 146333},
             {"uptime", 86400}};
  if (!state.mode.empty()) reply["mode"] = state.mode;
  // Sent even when the device has no relays, as [], unlike the meters, lights, rollers and emeters
  // below, which are left out when there are none.
  json relays = json::array();
  for (const bool on : switches) relays.push_back(relay(spec, on));
  reply["relays"] = std::move(relays);
  if (json list = meters(spec, state); !list.empty()) reply["meters"] = std::move(list);
  // Live lights take precedence; the listed count is consulted only when there are none.
  if (!state.lights.empty()) {
    json lights = json::array();
    for (const auto& light : state.lights) lights.push_back(gen1Light(light));
    reply["lights"] = std::move(lights);
  } else if (const unsigned lights = partCount(spec, "light")) {
    reply["lights"] = repeated(lights, {{"ison", false},
                                        {"source", "http"},
                                        {"has_timer", false},
                                        {"timer_started", 0},
                                        {"timer_duration", 0},
                                        {"timer_remaining", 0},
                                        {"mode", "white"},
                                        {"brightness", 50},
                                        {"transition", 0}});
  }
  // Both conditions matter: covers that do not work in the present mode must not be reported, and
  // an empty list falls through to the listed rollers.
  if (state.coversWork(spec) && !state.covers.empty()) {
    json rollers = json::array();
    for (const auto& cover : state.covers) rollers.push_back(gen1Roller(cover, now));
    reply["rollers"] = std::move(rollers);
  } else if (const unsigned rollers = partCount(spec, "roller")) {
    reply["rollers"] = repeated(rollers, {{"state", "stop"},
                                          {"source", "http"},
                                          {"power", 0.0},
                                          {"is_valid", true},
                                          {"safety_switch", false},
                                          {"overtemperature", false},
                                          {"stop_reason", "normal"},
                                          {"last_direction", "open"},
                                          {"current_pos", 50},
                                          {"calibrating", false},
                                          {"positioning", true}});
  }
  if (emeterCount(spec) > 0) {
    // Listed emeters come first and read 0; the described ones follow in the order of the
    // description. front() needs at least one value in each meter, and a first-generation emeter
    // has exactly one.
    json emeters = repeated(partCount(spec, "emeter"), emeter(0.0));
    for (const auto& described : spec.meters) emeters.push_back(emeter(described.power.front()));
    reply["emeters"] = std::move(emeters);
  }
  return reply;
}

// Reads or switches one relay. Without "turn" the state is only reported, so the same path serves
// as a query.
Reply switchRelay(const DeviceSpec& spec, LiveState& state, std::string_view rest,
                  const RequestTarget& target) {
  std::vector<bool>& switches = state.switches;
  const auto channel = parseIndex(rest);
  // The channel is checked before the mode, so an unknown channel gives 404 even in roller mode.
  // With two switches, 0 and 1 are accepted and 2 is refused.
  if (!channel || *channel >= switches.size()) return textReply(404, "Not Found");
  if (state.mode == "roller") return textReply(400, "Relay is not available in roller mode");
  const auto turn = target.param("turn");
  if (turn) {
    if (*turn == "on") {
      switches[*channel] = true;
    } else if (*turn == "off") {
      switches[*channel] = false;
    } else if (*turn == "toggle") {
      switches[*channel] = !switches[*channel];
    } else {
      return textReply(400, "Bad turn!");
    }
  }
  // Built after the change, so the reply shows the new state: a toggle of a relay that was off
  // answers with "ison" true.
  return jsonReply(relay(spec, switches[*channel]));
}

}  // namespace

Reply answerGen1(const DeviceSpec& spec, LiveState& state, const RequestTarget& target,
                 SimulatedCover::Clock::time_point now) {
  // These two match the whole path, while the part requests below match a prefix and hand on the
  // remainder.
  if (target.path == "/shelly") return jsonReply(identification(spec, state));
  if (target.path == "/status") return jsonReply(status(spec, state, now));
  const std::string_view path = target.path;
  constexpr std::string_view RELAY = "/relay/";
  constexpr std::string_view ROLLER = "/roller/";
  // A dimmer answers /light/; a four-channel controller in white mode /white/.
  constexpr std::string_view LIGHT = "/light/";
  constexpr std::string_view WHITE = "/white/";
  // For "/relay/0" the handler receives "0". The final slash belongs to the prefix, so "/relay"
  // alone ends in the 404 below.
  if (path.starts_with(RELAY)) {
    return switchRelay(spec, state, path.substr(RELAY.size()), target);
  }
  if (path.starts_with(ROLLER)) {
    return moveRoller(spec, state, path.substr(ROLLER.size()), target, now);
  }
  if (path.starts_with(LIGHT)) return setGen1Light(state, path.substr(LIGHT.size()), target);
  // Both prefixes index the same list of lights, so /light/0 and /white/0 address the same one.
  if (path.starts_with(WHITE)) return setGen1Light(state, path.substr(WHITE.size()), target);
  return textReply(404, "Not Found");
}

}  // namespace velmora::devsim
