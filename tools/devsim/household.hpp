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

// A cover (a first-generation roller) as described: where it stands, whether it knows its
// position, how long a full run takes and what its motor draws while it moves.
struct CoverSpec {
  unsigned position = 50;  // 0 closed to 100 open
  bool calibrated = true;
  double secondsFull = 10;
  double power = 100;
};

// A dimmable light; `power` is what it draws while on.
struct LightSpec {
  bool on = false;
  unsigned brightness = 50;  // 0 to 100
  double power = 0;
};

// A meter that is only read: its component ("emeter" for the first generation; "em", "em1" or
// "pm1" later) and its fixed active power in W, one value per phase for a three-phase "em".
struct MeterSpec {
  std::string component;
  std::vector<double> power;
};

// One simulated device as a household file describes it.
//
// {"ip": "10.77.0.10", "gen": 1, "model": "SHSW-1", "mac": "A4:CF:12:F3:D1:01",
//  "name": "Boiler", "fw": "...", "auth": false, "meter": true, "mode": "relay",
//  "switches": [false], "power": [12.5], "parts": {"emeter": 2}, "faults": [{"kind": "noReply"}],
//  "password": "s3cret", "user": "admin", "nonceLifetimeMs": 60000,
//  "covers": [{"position": 50, "calibrated": true, "secondsFull": 10, "power": 120.0}],
//  "lights": [{"on": false, "brightness": 40, "power": 7.5}],
//  "meters": {"emeter": [230.5, 0]}}
//
// `gen` 1 speaks the first generation's interface; any other number the later one. `parts` names
// the parts that are only listed, with their number: for the first generation "light",
// "roller" and "emeter"; for later generations any component name ("cover", "light", "input",
// "temperature", ...). `mode` "roller" puts a first-generation device in roller mode: its
// `covers` (one with the defaults when none are described) become its rollers and its relays
// cannot be switched; in relay mode a first-generation device's covers are not reported.
//
// `covers`, `lights` and `meters` are working parts. Every member of a cover or light is
// optional (defaults: position 50, calibrated, secondsFull 10, power 100 W; light off, brightness
// 50, power 0 W). A cover moves at 100 / secondsFull percent per second; one that is not
// calibrated has no position and refuses to go to one. `power` holds the active power in W of
// each switch while it is on (as many values as switches; it implies `meter`). `meters` maps a
// meter component to its instances' fixed power: for the first generation "emeter" (one number
// each); later "em" (three phases each: [a, b, c]), "em1" and "pm1" (one number each).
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
  std::vector<double> switchPower;  // empty, or one value per switch
  std::vector<CoverSpec> covers;
  std::vector<LightSpec> lights;
  std::vector<MeterSpec> meters;
  std::map<std::string, unsigned> parts;
  std::vector<Fault> faults;

  [[nodiscard]] bool firstGeneration() const { return generation == 1; }
  // What switch `channel` draws while on; 0 when no power is described.
  [[nodiscard]] double powerOf(std::size_t channel) const {
    return channel < switchPower.size() ? switchPower[channel] : 0.0;
  }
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
