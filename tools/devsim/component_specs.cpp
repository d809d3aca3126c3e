/*
 * Turns the cover, light and meter members of parsed JSON into spec records, checking values on
 * the way. Small readers write one number or flag through a reference and give the reason for a
 * refusal as text; an empty text means success. Covers and lights share a template that looks up a
 * reader by member name, while meters and power lists walk their arrays themselves. Messages grow
 * from the inside out, as the outer levels put their context in front of the reason they got.
 * Items read before a refusal stay in the output vector, so a caller can't take it as complete or
 * untouched.
 */
#include "devsim/component_specs.hpp"

#include <functional>
#include <map>

namespace velmora::devsim {
namespace {

using nlohmann::json;

constexpr std::size_t MAX_COMPONENTS = 16;
// The devices accept run times up to five minutes.
constexpr double MAX_SECONDS_FULL = 300;

std::string readWatts(const json& value, double& target) {
  if (!value.is_number() || value.get<double>() < 0) return "must be a number of W, 0 or more";
  target = value.get<double>();
  return {};
}

// Compares as 64-bit before narrowing, so 4294967297 is refused instead of wrapping to 1. A value
// written as 50.0 is refused too, since the JSON library holds it as floating point.
std::string readPercent(const json& value, unsigned lowest, unsigned& target) {
  if (!value.is_number_unsigned() || value.get<std::uint64_t>() < lowest ||
      value.get<std::uint64_t>() > 100) {
    return "must be a whole number from " + std::to_string(lowest) + " to 100";
  }
  target = value.get<unsigned>();
  return {};
}

std::string readFlag(const json& value, bool& target) {
  if (!value.is_boolean()) return "must be true or false";
  target = value.get<bool>();
  return {};
}

// Reads an array of objects whose members each have their own reader.
template <class Spec>
std::string readObjects(const json& member, std::vector<Spec>& specs,
                        const std::map<std::string, std::function<std::string(const json&, Spec&)>>&
                            readers) {
  if (!member.is_array() || member.size() > MAX_COMPONENTS) return "must be an array of up to 16";
  for (const auto& item : member) {
    if (!item.is_object()) return "must hold an object for each";
    // Starts from the defaults of Spec, so a member the item leaves out keeps its default.
    Spec spec;
    for (const auto& [name, value] : item.items()) {
      const auto reader = readers.find(name);
      // An unknown name is refused rather than skipped, so a misspelt member can't pass unnoticed.
      if (reader == readers.end()) return "member \"" + name + "\" is not known";
      if (auto why = reader->second(value, spec); !why.empty()) {
        return "member \"" + name + "\" " + why;
      }
    }
    specs.push_back(spec);
  }
  return {};
}

}  // namespace

std::string readCovers(const json& member, std::vector<CoverSpec>& covers) {
  using Reader = std::function<std::string(const json&, CoverSpec&)>;
  return readObjects<CoverSpec>(
      member, covers,
      {{"position", Reader{[](const json& v, CoverSpec& c) { return readPercent(v, 0, c.position); }}},
       {"calibrated", Reader{[](const json& v, CoverSpec& c) { return readFlag(v, c.calibrated); }}},
       {"power", Reader{[](const json& v, CoverSpec& c) { return readWatts(v, c.power); }}},
       {"secondsFull", Reader{[](const json& v, CoverSpec& c) -> std::string {
          if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > MAX_SECONDS_FULL) {
            return "must be a number of seconds above 0 and up to 300";
          }
          c.secondsFull = v.get<double>();
          return {};
        }}}});
}

std::string readLights(const json& member, std::vector<LightSpec>& lights) {
  using Reader = std::function<std::string(const json&, LightSpec&)>;
  return readObjects<LightSpec>(
      member, lights,
      {{"on", Reader{[](const json& v, LightSpec& l) { return readFlag(v, l.on); }}},
       {"brightness",
        Reader{[](const json& v, LightSpec& l) { return readPercent(v, 0, l.brightness); }}},
       {"power", Reader{[](const json& v, LightSpec& l) { return readWatts(v, l.power); }}}});
}

std::string readPowerList(const json& member, std::vector<double>& power) {
  if (!member.is_array() || member.size() > MAX_COMPONENTS) return "must be an array of up to 16";
  for (const auto& value : member) {
    double watts = 0;
    if (auto why = readWatts(value, watts); !why.empty()) return "each value " + why;
    power.push_back(watts);
  }
  return {};
}

std::string readMeters(const json& member, std::vector<MeterSpec>& meters) {
  if (!member.is_object()) return "must be an object of meter components";
  // The JSON object iterates in key order, not file order, so em meters are appended before em1,
  // emeter and pm1.
  for (const auto& [component, instances] : member.items()) {
    const std::string where = "\"" + component + "\" ";
    if (component != "emeter" && component != "em" && component != "em1" && component != "pm1") {
      return where + "is not a meter component (emeter, em, em1 or pm1)";
    }
    if (!instances.is_array() || instances.empty() || instances.size() > MAX_COMPONENTS) {
      return where + "must be an array of 1 to 16";
    }
    for (const auto& instance : instances) {
      MeterSpec meter{component, {}};
      // An em instance is one meter with three phases, the others have a single power: {"em":
      // [[10, 20, 30]]} appends one meter with three values, {"pm1": [10, 20]} appends two with
      // one value each.
      if (component == "em") {
        if (!instance.is_array() || instance.size() != 3) {
          return where + "must hold three phase powers [a, b, c] for each meter";
        }
        if (auto why = readPowerList(instance, meter.power); !why.empty()) return where + why;
      } else {
        double watts = 0;
        if (auto why = readWatts(instance, watts); !why.empty()) return where + "each " + why;
        meter.power.push_back(watts);
      }
      meters.push_back(std::move(meter));
    }
  }
  return {};
}

// Takes every name but emeter as later generation, so it relies on readMeters having refused
// unknown names.
bool isMeterOf(const std::string& component, bool firstGeneration) {
  return firstGeneration ? component == "emeter" : component != "emeter";
}

}  // namespace velmora::devsim
