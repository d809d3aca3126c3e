#include <string>

#include "devsim/device_api.hpp"

namespace velmora::devsim {
namespace {

using nlohmann::json;

unsigned partCount(const DeviceSpec& spec, const std::string& part) {
  const auto found = spec.parts.find(part);
  return found == spec.parts.end() ? 0 : found->second;
}

json identification(const DeviceSpec& spec) {
  json reply{{"type", spec.model},
             {"mac", spec.mac},
             {"auth", spec.auth},
             {"fw", spec.firmware},
             {"discoverable", false},
             {"longid", 1},
             {"num_outputs", spec.switches.size()}};
  if (spec.meter) reply["num_meters"] = spec.switches.size();
  if (const unsigned rollers = partCount(spec, "roller")) reply["num_rollers"] = rollers;
  if (const unsigned emeters = partCount(spec, "emeter")) reply["num_emeters"] = emeters;
  if (!spec.mode.empty()) reply["mode"] = spec.mode;
  return reply;
}

json relay(const DeviceSpec& spec, bool on) {
  json result{{"ison", on},          {"has_timer", false},   {"timer_started", 0},
              {"timer_duration", 0}, {"timer_remaining", 0}, {"source", "http"}};
  if (spec.meter) result["overpower"] = false;
  return result;
}

json repeated(unsigned count, const json& item) {
  json list = json::array();
  for (unsigned i = 0; i < count; ++i) list.push_back(item);
  return list;
}

json status(const DeviceSpec& spec, const std::vector<bool>& switches) {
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
  if (!spec.mode.empty()) reply["mode"] = spec.mode;
  json relays = json::array();
  for (const bool on : switches) relays.push_back(relay(spec, on));
  reply["relays"] = std::move(relays);
  if (spec.meter) {
    reply["meters"] = repeated(switches.size(), {{"power", 0.0},
                                                 {"overpower", 0.0},
                                                 {"is_valid", true},
                                                 {"timestamp", SIMULATED_UNIXTIME},
                                                 {"counters", {0.0, 0.0, 0.0}},
                                                 {"total", 0}});
  }
  if (const unsigned lights = partCount(spec, "light")) {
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
  if (const unsigned rollers = partCount(spec, "roller")) {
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
  if (const unsigned emeters = partCount(spec, "emeter")) {
    reply["emeters"] = repeated(emeters, {{"power", 0.0},
                                          {"reactive", 0.0},
                                          {"pf", 0.0},
                                          {"voltage", 231.4},
                                          {"is_valid", true},
                                          {"total", 0.0},
                                          {"total_returned", 0.0}});
  }
  return reply;
}

Reply switchRelay(const DeviceSpec& spec, std::vector<bool>& switches, std::string_view rest,
                  const RequestTarget& target) {
  const auto channel = parseIndex(rest);
  if (!channel || *channel >= switches.size()) return textReply(404, "Not Found");
  if (spec.mode == "roller") return textReply(400, "Relay is not available in roller mode");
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
  return jsonReply(relay(spec, switches[*channel]));
}

}  // namespace

Reply answerGen1(const DeviceSpec& spec, std::vector<bool>& switches, const RequestTarget& target) {
  if (target.path == "/shelly") return jsonReply(identification(spec));
  if (target.path == "/status") return jsonReply(status(spec, switches));
  constexpr std::string_view RELAY = "/relay/";
  if (target.path.starts_with(RELAY)) {
    return switchRelay(spec, switches, std::string_view{target.path}.substr(RELAY.size()), target);
  }
  return textReply(404, "Not Found");
}

}  // namespace velmora::devsim
