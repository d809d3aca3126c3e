/*
 * Turns the JSON description of a household into checked DeviceSpec values, or into a message that
 * names the device at fault. Each device passes through two stages: readMember checks and stores
 * one member at a time, then checkDevice applies the rules that span members and fills in
 * defaults. Only after that does parseHousehold compare MACs and addresses between devices. The
 * helpers report problems as text, where an empty string means success, and the first problem ends
 * the whole parse.
 */
#include "devsim/household.hpp"

#include <algorithm>
#include <boost/asio/ip/address_v4.hpp>
#include <cctype>
#include <fstream>
#include <set>

#include "devsim/component_specs.hpp"

namespace velmora::devsim {
namespace {

using nlohmann::json;
using Result = ParseResult<Household>;

// The messages in readMember spell out the 16 for both limits, so they have to change along with
// these values.
constexpr std::size_t MAX_CHANNELS = 16;
constexpr unsigned MAX_PART_COUNT = 16;

// Accepts names such as "em1" or "pm1" and refuses "", "1em" and "Em". The casts are needed
// because the character functions are undefined for negative char values.
bool isComponentName(std::string_view name) {
  if (name.empty() || !std::islower(static_cast<unsigned char>(name.front()))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::islower(u) || std::isdigit(u) || c == '_';
  });
}

bool isDottedIpv4(const std::string& text) {
  boost::system::error_code ec;
  const auto address = boost::asio::ip::make_address_v4(text, ec);
  // Comparing with the address written back accepts only the canonical spelling, so that the
  // search for repeated addresses can compare plain text.
  return !ec && address.to_string() == text;
}

// Reads one member into `spec`; an empty result means the member was taken.
std::string readMember(DeviceSpec& spec, const std::string& name, const json& member) {
  // The two helpers write to the target only after the type check and return the reason otherwise;
  // parseHousehold puts the member's name in front of it.
  auto text = [&](std::string& target) -> std::string {
    if (!member.is_string()) return "must be a text";
    target = member.get<std::string>();
    return {};
  };
  auto flag = [&](bool& target) -> std::string {
    if (!member.is_boolean()) return "must be true or false";
    target = member.get<bool>();
    return {};
  };
  if (name == "ip") return text(spec.ip);
  if (name == "model") return text(spec.model);
  if (name == "name") return text(spec.name);
  if (name == "fw") return text(spec.firmware);
  if (name == "mode") return text(spec.mode);
  if (name == "mac") return text(spec.mac);
  if (name == "auth") return flag(spec.auth);
  if (name == "user") return text(spec.user);
  if (name == "password") {
    if (!member.is_string() || member.get<std::string>().empty()) return "must be a non-empty text";
    spec.password = member.get<std::string>();
    return {};
  }
  if (name == "nonceLifetimeMs") {
    // The type test comes first, so that negative and fractional numbers never reach get. The
    // range is tested on 64 bits before narrowing: 4294967297 would become 1 in a 32-bit unsigned.
    // A json built in C++ from a signed int is refused too, as it is not stored as unsigned.
    if (!member.is_number_unsigned() || member.get<std::uint64_t>() < 1 ||
        member.get<std::uint64_t>() > 3600000) {
      return "must be a whole number from 1 to 3600000";
    }
    spec.nonceLifetimeMs = member.get<unsigned>();
    return {};
  }
  if (name == "meter") return flag(spec.meter);
  if (name == "gen") {
    // Fractions are allowed, but firstGeneration compares with exactly 1, so 1.5 counts as a later
    // generation.
    if (!member.is_number() || !(member.get<double>() > 0)) return "must be a positive number";
    spec.generation = member.get<double>();
    return {};
  }
  if (name == "switches") {
    if (!member.is_array() || member.size() > MAX_CHANNELS) return "must be an array of up to 16";
    for (const auto& state : member) {
      if (!state.is_boolean()) return "must hold true or false for each channel";
      // Appending is enough because a json object holds each key once, so the list is still empty
      // when its member is read.
      spec.switches.push_back(state.get<bool>());
    }
    return {};
  }
  if (name == "parts") {
    if (!member.is_object()) return "must be an object of counts";
    for (const auto& [part, count] : member.items()) {
      if (!count.is_number_unsigned() || count.get<std::uint64_t>() < 1 ||
          count.get<std::uint64_t>() > MAX_PART_COUNT) {
        return "count of \"" + part + "\" must be a whole number from 1 to 16";
      }
      spec.parts[part] = count.get<unsigned>();
    }
    return {};
  }
  // These are stored without regard to the generation, since the json object yields its members in
  // key order and "covers" comes before "gen". checkDevice judges them later.
  if (name == "power") return readPowerList(member, spec.switchPower);
  if (name == "covers") return readCovers(member, spec.covers);
  if (name == "lights") return readLights(member, spec.lights);
  if (name == "meters") return readMeters(member, spec.meters);
  if (name == "faults") {
    if (!member.is_array()) return "must be an array";
    for (const auto& item : member) {
      auto fault = parseFault(item);
      // The first bad fault refuses the household, with parseFault's own reason.
      if (!fault) return fault.error;
      spec.faults.push_back(*fault.value);
    }
    return {};
  }
  return "is not a known member";
}

// A part is either listed or working, never both; power values and meters must fit the device.
std::string checkWorkingParts(DeviceSpec& spec) {
  if (!spec.switchPower.empty()) {
    // Values are matched to switches by position, so two values for three switches are refused.
    if (spec.switchPower.size() != spec.switches.size()) {
      return "\"power\" must hold one value for each switch";
    }
    // Overrides an explicit "meter": false, so that the described power is actually reported.
    spec.meter = true;
  }
  for (const auto& meter : spec.meters) {
    if (!isMeterOf(meter.component, spec.firstGeneration())) {
      return "meter \"" + meter.component + "\" does not belong to this generation";
    }
    if (spec.parts.contains(meter.component)) {
      return "\"" + meter.component + "\" is both a listed part and a meter";
    }
  }
  // Both names are checked because a cover is called "roller" in the first generation and "cover"
  // in later ones.
  const bool listsCovers = spec.parts.contains("cover") || spec.parts.contains("roller");
  if (!spec.covers.empty() && listsCovers) return "covers are both listed parts and working ones";
  if (!spec.lights.empty() && spec.parts.contains("light")) {
    return "lights are both listed parts and working ones";
  }
  return {};
}

// Rules that span members, checked once the whole device is read.
std::string checkDevice(DeviceSpec& spec) {
  if (!isDottedIpv4(spec.ip)) return "\"ip\" must be a dotted IPv4 address";
  if (spec.model.empty()) return "\"model\" must be a non-empty text";
  // Stored in canonical form, so "a4:cf:12:f3:d1:01" becomes "A4CF12F3D101" and two spellings of
  // one MAC are recognised as a repeat.
  const auto mac = canonicalMac(spec.mac);
  if (!mac) return "\"mac\" must hold twelve hexadecimal digits";
  spec.mac = *mac;
  // Runs after all members are read, so a password wins over "auth": false wherever either stands.
  if (spec.password) spec.auth = true;
  if (auto why = checkWorkingParts(spec); !why.empty()) return why;
  if (spec.firstGeneration()) {
    // HTTP Basic joins user and password with a colon and splits at the first one, so a colon in
    // the user name would move part of it into the password.
    if (spec.user.empty() || spec.user.find(':') != std::string::npos) {
      return "\"user\" must be a non-empty text without a colon";
    }
    if (!spec.mode.empty() && spec.mode != "relay" && spec.mode != "roller") {
      return "\"mode\" must be \"relay\" or \"roller\"";
    }
    for (const auto& [part, count] : spec.parts) {
      if (part != "light" && part != "roller" && part != "emeter") {
        return "first-generation part \"" + part + "\" must be light, roller or emeter";
      }
    }
    // A device with modes always has a roller to drive, also after a change of mode.
    if (!spec.mode.empty() && spec.covers.empty() && !spec.parts.contains("roller")) {
      // The added cover has CoverSpec's defaults: half open, calibrated, ten seconds for a full
      // run and 100 W.
      spec.covers.emplace_back();
    }
    if (spec.firmware.empty()) spec.firmware = "20230913-112003/v1.14.0-gcb84623";
  } else {
    if (!spec.mode.empty()) return "\"mode\" belongs to first-generation devices";
    // The default user is already "admin", so this refuses only a different name given explicitly.
    if (spec.user != "admin") return "\"user\" of a later-generation device is always admin";
    for (const auto& [part, count] : spec.parts) {
      // Switches are described by the "switches" member, so a listed "switch" part is refused.
      if (!isComponentName(part) || part == "switch") {
        return "part \"" + part + "\" must be a lower-case component name other than switch";
      }
    }
    if (spec.firmware.empty()) spec.firmware = "1.4.4";
  }
  return {};
}

}  // namespace

// Drops every character that is not a hexadecimal digit, so colons, dashes or no separators all
// give the same result; eleven or thirteen digits give none.
std::optional<std::string> canonicalMac(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c))) {
      digits += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  if (digits.size() != 12) return std::nullopt;
  return digits;
}

ParseResult<Household> parseHousehold(const json& value) {
  // The order matters: the const operator[] requires the key to exist, so contains has to come
  // before it.
  if (!value.is_object() || !value.contains("devices") || !value["devices"].is_array()) {
    return Result::failure("a household is an object with an array \"devices\"");
  }
  Household household;
  std::set<std::string> macs;
  std::set<std::string> ips;
  for (std::size_t index = 0; index < value["devices"].size(); ++index) {
    const json& item = value["devices"][index];
    const std::string where = "device " + std::to_string(index + 1) + ": ";
    if (!item.is_object()) return Result::failure(where + "must be an object");
    DeviceSpec spec;
    for (const auto& [name, member] : item.items()) {
      if (auto why = readMember(spec, name, member); !why.empty()) {
        return Result::failure(where + "\"" + name + "\" " + why);
      }
    }
    if (auto why = checkDevice(spec); !why.empty()) return Result::failure(where + why);
    // Must follow checkDevice, which puts the MAC into canonical form. insert reports false in
    // second when the value is already there.
    if (!macs.insert(spec.mac).second) return Result::failure(where + "repeats MAC " + spec.mac);
    if (!ips.insert(spec.ip).second) return Result::failure(where + "repeats address " + spec.ip);
    household.devices.push_back(std::move(spec));
  }
  return Result{std::move(household), {}};
}

ParseResult<Household> loadHouseholdFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Result::failure("cannot open " + path.string());
  // With exceptions turned off, a syntax error gives a discarded value, which the next line turns
  // into an ordinary failure.
  json value = json::parse(file, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return Result::failure(path.string() + " is not valid JSON");
  auto result = parseHousehold(value);
  // The path goes in front of the device and member, as in: home.json: device 2: "gen" must be a
  // positive number.
  if (!result) result.error = path.string() + ": " + result.error;
  return result;
}

}  // namespace velmora::devsim
