#pragma once

#include <optional>
#include <string>

namespace velmora::device {

// A device as identified from its /shelly reply. The normalised MAC (upper-case hexadecimal
// digits only) is the device's identity everywhere in the program.
struct DiscoveredDevice {
  std::string ip;         // the address that was asked, dotted form
  double generation = 1;  // 1 for the first generation; any JSON number for later ones (2.5 too)
  std::string model;      // never empty
  std::string mac;        // never empty, normalised
  std::optional<std::string> name;  // always absent for the first generation
  bool authEnabled = false;
  std::optional<std::string> firmware;

  friend bool operator==(const DiscoveredDevice&, const DiscoveredDevice&) = default;
};

}  // namespace velmora::device
