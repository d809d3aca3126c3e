#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devsim/fault.hpp"
#include "devsim/parse_result.hpp"

namespace velmora::devsim {

// One simulated device as a household file describes it.
//
// {"ip": "10.77.0.10", "gen": 1, "model": "SHSW-1", "mac": "A4:CF:12:F3:D1:01",
//  "name": "Boiler", "fw": "...", "auth": false, "meter": true, "mode": "relay",
//  "switches": [false], "parts": {"emeter": 2}, "faults": [{"kind": "noReply"}],
//  "password": "s3cret", "user": "admin", "nonceLifetimeMs": 60000}
//
// `gen` 1 speaks the first generation's interface; any other number the later one. `parts` names
// the parts that cannot be switched, with their number: for the first generation "light",
// "roller" and "emeter"; for later generations any component name ("cover", "light", "input",
// "temperature", ...). `mode` "roller" puts a first-generation device in roller mode.
// `password` protects the device (and implies `auth`): the first generation asks for HTTP Basic
// with `user` (default "admin"), later ones for Digest SHA-256 with nonces that live
// `nonceLifetimeMs`. `auth` without a password stands for a device nobody can sign in to.
struct DeviceSpec {
  std::string ip;
  double generation = 1;
  std::string model;
  std::string mac;  // twelve upper-case hexadecimal digits
  std::string name;
  std::string firmware;
  bool auth = false;
  std::optional<std::string> password;
  std::string user = "admin";
  unsigned nonceLifetimeMs = 60000;
  bool meter = false;
  std::string mode;
  std::vector<bool> switches;
  std::map<std::string, unsigned> parts;
  std::vector<Fault> faults;

  [[nodiscard]] bool firstGeneration() const { return generation == 1; }
};

struct Household {
  std::vector<DeviceSpec> devices;
};

// Twelve upper-case hexadecimal digits, or none when the text does not hold exactly twelve.
[[nodiscard]] std::optional<std::string> canonicalMac(std::string_view text);

// {"devices": [DeviceSpec...]}. Refuses unknown members, repeated MACs or addresses, and values
// of the wrong type, naming the device and the member.
[[nodiscard]] ParseResult<Household> parseHousehold(const nlohmann::json& value);

[[nodiscard]] ParseResult<Household> loadHouseholdFile(const std::filesystem::path& path);

}  // namespace velmora::devsim
