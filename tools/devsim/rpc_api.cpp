/*
 * Answers the RPC requests of a simulated device from its fixed description and its live state.
 * answerRpc picks a handler by path and method name: identification and full status are built
 * here, as are the switch methods, while cover and light methods go to the handlers in rpc_parts.
 * Handlers that change something write straight into the LiveState passed in, so the next status
 * shows the change. The full status and the single-component calls share the same builders for
 * switches, covers and lights, which keeps both views of a component alike. A bad argument becomes
 * an error reply, not an exception.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <variant>

#include "devsim/device_api.hpp"
#include "devsim/rpc_parts.hpp"

namespace velmora::devsim {
namespace {

using nlohmann::json;

// Holds views only: entries of the table point at literals, but the fallback from appOf points
// into the DeviceSpec and must not outlive it.
struct ModelApp {
  std::string_view model;
  std::string_view idPrefix;
  std::string_view app;
};

// The device id and app name that real devices of these models report.
constexpr std::array<ModelApp, 13> MODEL_APPS{{
    {"SNSW-001X16EU", "shellyplus1", "Plus1"},
    {"SNSW-001P16EU", "shellyplus1pm", "Plus1PM"},
    {"SNSW-102P16EU", "shellyplus2pm", "Plus2PM"},
    {"SNPL-00112EU", "shellyplusplugs", "PlusPlugS"},
    {"SNDM-0013US", "shellywalldimmer", "WallDimmer"},
    {"SNSN-0024X", "shellyplusi4", "PlusI4"},
    {"S3PM-001PCEU16", "shelly1pmg3", "S1PMG3"},
    {"S3SW-001X16EU", "shelly1g3", "S1G3"},
    {"S3SW-002P16EU", "shelly2pmg3", "S2PMG3"},
    {"SPSW-104PE16EU", "shellypro4pm", "Pro4PM"},
    {"SPEM-003CEBEU", "shellypro3em", "Pro3EM"},
    {"SPEM-002CEBEU50", "shellyproem50", "ProEM"},
    {"SNPM-001PCEU16", "shellypmmini", "PlusPMMini"},
}};

std::string lowerCase(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Looks the model up by exact match. An unlisted model still gets an identity: the id prefix
// "shelly" and its own model string as app name.
ModelApp appOf(const DeviceSpec& spec) {
  for (const auto& entry : MODEL_APPS) {
    if (entry.model == spec.model) return entry;
  }
  return {spec.model, "shelly", spec.model};
}


// Whole generations are written as integers, as the devices do; 2.5 stays a fraction.
json generationValue(double generation) {
  // The bound keeps the cast within the range of long long. So 2.0 is written as 2, while 2.5 and
  // huge values stay floating-point.
  if (std::trunc(generation) == generation && generation < 1e9) {
    return static_cast<long long>(generation);
  }
  return generation;
}

// Serves both /shelly and Shelly.GetDeviceInfo. An unnamed device reports a null name, not an
// empty string, and the authentication domain is the device id when sign-in is on, else null.
json identification(const DeviceSpec& spec) {
  return json{{"name", spec.name.empty() ? json(nullptr) : json(spec.name)},
              {"id", deviceId(spec)},
              {"mac", spec.mac},
              {"slot", 0},
              {"model", spec.model},
              {"gen", generationValue(spec.generation)},
              {"fw_id", "20240819-074343/" + spec.firmware + "-g6b4bd53"},
              {"ver", spec.firmware},
              {"app", appOf(spec).app},
              {"auth_en", spec.auth},
              {"auth_domain", spec.auth ? json(deviceId(spec)) : json(nullptr)}};
}

// Builds one switch's status for both Switch.GetStatus and the full status. The electrical fields
// appear only on devices with a meter; without one they are left out, not reported as zero.
json switchComponent(const DeviceSpec& spec, unsigned id, bool on) {
  json result{{"id", id},
              {"source", "HTTP_in"},
              {"output", on},
              {"temperature", temperatureReading(41.3)}};
  if (spec.meter) {
    // A switch that is off draws nothing, whatever power the description gives it.
    const double power = on ? spec.powerOf(id) : 0.0;
    result["apower"] = power;
    result["voltage"] = 230.7;
    // Rounded to milliamps: 1200 W at 230.7 V is 5.2016 A and is reported as 5.202.
    result["current"] = std::round(power / 230.7 * 1000) / 1000;
    result["aenergy"] = energyCounter();
  }
  return result;
}

// Fixed readings for components that the description merely counts in `parts`. They have no live
// state, so they read the same on each request.
json otherComponent(const std::string& name, unsigned id) {
  if (name == "input") return {{"id", id}, {"state", false}};
  if (name == "temperature") return {{"id", id}, {"tC", 21.5}, {"tF", 70.7}};
  if (name == "humidity") return {{"id", id}, {"rh", 48.2}};
  if (name == "devicepower") {
    return {
        {"id", id}, {"battery", {{"V", 5.9}, {"percent", 84}}}, {"external", {{"present", false}}}};
  }
  if (name == "light") {
    return {{"id", id},
            {"source", "init"},
            {"output", false},
            {"brightness", 50},
            {"temperature", temperatureReading(38.9)}};
  }
  if (name == "cover") {
    return {{"id", id},
            {"source", "init"},
            {"state", "stopped"},
            {"apower", 0.0},
            {"voltage", 230.9},
            {"current", 0.0},
            {"pf", 0.0},
            {"freq", 50.0},
            {"aenergy", energyCounter()},
            {"temperature", temperatureReading(40.2)},
            {"pos_control", true},
            {"last_direction", "open"},
            {"current_pos", 60}};
  }
  // A name without a case above still appears in the status, with nothing but its id.
  return {{"id", id}};
}

// Assembles the full status: fixed system sections first, then one "name:id" entry per component
// instance, such as "switch:0". `now` matters only to the covers, whose position and motion depend
// on the time.
json status(const DeviceSpec& spec, const LiveState& state, SimulatedCover::Clock::time_point now) {
  const std::vector<bool>& switches = state.switches;
  json reply{{"ble", json::object()},
             {"cloud", {{"connected", false}}},
             {"mqtt", {{"connected", false}}},
             {"sys",
              {{"mac", spec.mac},
               {"restart_required", false},
               {"time", "08:13"},
               {"unixtime", SIMULATED_UNIXTIME},
               {"uptime", 86400},
               {"ram_size", 260000},
               {"ram_free", 121468},
               {"fs_size", 458752},
               {"fs_free", 126976},
               {"cfg_rev", 12},
               {"kvs_rev", 0},
               {"schedule_rev", 0},
               {"webhook_rev", 0},
               {"available_updates", json::object()},
               {"reset_reason", 3}}},
             {"wifi", {{"sta_ip", spec.ip}, {"status", "got ip"}, {"ssid", "Home"}, {"rssi", -61}}},
             {"ws", {{"connected", false}}}};
  for (unsigned id = 0; id < switches.size(); ++id) {
    reply["switch:" + std::to_string(id)] = switchComponent(spec, id, switches[id]);
  }
  // Parts come before covers, lights and meters because assignment replaces an existing key:
  // should both supply "cover:0", the live entry wins over the fixed one.
  for (const auto& [name, count] : spec.parts) {
    for (unsigned id = 0; id < count; ++id) {
      reply[name + ":" + std::to_string(id)] = otherComponent(name, id);
    }
  }
  for (unsigned id = 0; id < state.covers.size(); ++id) {
    reply["cover:" + std::to_string(id)] = rpcCover(state.covers[id], id, now);
  }
  for (unsigned id = 0; id < state.lights.size(); ++id) {
    reply["light:" + std::to_string(id)] = rpcLight(state.lights[id], id);
  }
  // Each meter component counts its own instances from 0.
  std::map<std::string, unsigned> nextId;
  for (const auto& meter : spec.meters) {
    // A new component name starts at 0 through the map's default value. Meters em1, em1, em
    // therefore become "em1:0", "em1:1" and "em:0".
    const unsigned id = nextId[meter.component]++;
    reply[meter.component + ":" + std::to_string(id)] = rpcMeter(meter, id);
  }
  return reply;
}

// The switch channel named by the request's `id`, or the error reply that the device gives.
std::variant<unsigned, Reply> channelOf(const std::vector<bool>& switches,
                                        const RequestTarget& target) {
  const auto id = target.param("id");
  if (!id) return rpcError(500, -103, "Missing required argument 'id'!");
  const auto channel = parseIndex(*id);
  // Valid channels run from 0 to size - 1, so a device without switches refuses each id here. Text
  // that is not a number gets the same "not found" reply as a number out of range.
  if (!channel || *channel >= switches.size()) {
    return rpcError(500, -105, "Argument 'id', value " + std::string{*id} + " not found!");
  }
  return *channel;
}

// Handles the three switch methods. The channel is checked before anything else, so a request with
// a bad id changes nothing.
Reply switchMethod(const DeviceSpec& spec, std::vector<bool>& switches, std::string_view method,
                   const RequestTarget& target) {
  auto found = channelOf(switches, target);
  if (auto* error = std::get_if<Reply>(&found)) return std::move(*error);
  const unsigned channel = std::get<unsigned>(found);
  // Copied out before the write below, because Toggle and Set both report the state from before
  // the change.
  const bool wasOn = switches[channel];
  if (method == "Switch.GetStatus") return jsonReply(switchComponent(spec, channel, wasOn));
  if (method == "Switch.Toggle") {
    switches[channel] = !wasOn;
    return jsonReply({{"was_on", wasOn}});
  }
  // What remains is Switch.Set: answerRpc passes on just three method names. It accepts exactly
  // "true" or "false"; "1" or "on" is an error and leaves the switch as it was.
  const auto on = target.param("on");
  if (!on || (*on != "true" && *on != "false")) {
    return rpcError(500, -103, "Missing or invalid argument 'on'!");
  }
  switches[channel] = *on == "true";
  return jsonReply({{"was_on", wasOn}});
}

}  // namespace

// Joins the model's prefix and the MAC in lower case: model SNSW-001X16EU with MAC A1B2C3D4E5F6
// gives "shellyplus1-a1b2c3d4e5f6".
std::string deviceId(const DeviceSpec& spec) {
  return std::string{appOf(spec).idPrefix} + "-" + lowerCase(spec.mac);
}

Reply answerRpc(const DeviceSpec& spec, LiveState& state, const RequestTarget& target,
                SimulatedCover::Clock::time_point now) {
  if (target.path == "/shelly") return jsonReply(identification(spec));
  constexpr std::string_view RPC = "/rpc/";
  // Paths outside /rpc/ get a plain-text 404, whereas an unknown method under /rpc/ gets a JSON
  // error at the end.
  if (!target.path.starts_with(RPC)) return textReply(404, "Not Found");
  const std::string_view method = std::string_view{target.path}.substr(RPC.size());
  if (method == "Shelly.GetDeviceInfo") return jsonReply(identification(spec));
  if (method == "Shelly.GetStatus") return jsonReply(status(spec, state, now));
  // Not guarded by a check for switches, unlike covers and lights below: without switches, these
  // methods answer with an argument error instead of "No handler".
  if (method == "Switch.Set" || method == "Switch.Toggle" || method == "Switch.GetStatus") {
    return switchMethod(spec, state.switches, method, target);
  }
  // A device without covers or lights has no handler for their methods, as a real one.
  if (!state.covers.empty() &&
      (method == "Cover.Open" || method == "Cover.Close" || method == "Cover.Stop" ||
       method == "Cover.GoToPosition" || method == "Cover.GetStatus")) {
    return coverMethod(state, method, target, now);
  }
  if (!state.lights.empty() &&
      (method == "Light.Set" || method == "Light.Toggle" || method == "Light.GetStatus")) {
    return lightMethod(state, method, target);
  }
  return rpcError(404, 404, "No handler for " + std::string{method});
}

}  // namespace velmora::devsim
