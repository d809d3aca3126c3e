#pragma once

#include <string>
#include <vector>

namespace velmora::device {

// One switch channel as the device counts them, from 0.
struct Channel {
  int id = 0;
  bool on = false;

  friend bool operator==(const Channel&, const Channel&) = default;
};

// What a status reply says: the switch channels in ascending order of id (ids may have gaps),
// and the distinct names of the parts the program recognises but cannot switch (lights, covers,
// meters and so on), sorted.
struct DeviceStatus {
  std::vector<Channel> channels;
  std::vector<std::string> unsupported;

  friend bool operator==(const DeviceStatus&, const DeviceStatus&) = default;
};

}  // namespace velmora::device
