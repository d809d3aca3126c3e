#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::device {

// What a channel drives, which decides the commands it takes.
enum class ChannelKind { Switch, Cover, Light };

// Where a cover is or where it is going, as the device reports it.
enum class CoverState { Open, Closed, Opening, Closing, Stopped, Calibrating };

// One controllable channel as the device counts them, from 0. Switches, covers and lights are
// counted apart: a device may have a switch 0 and a light 0.
struct Channel {
  Channel() = default;
  // A channel of that kind whose readings are yet to be filled in.
  Channel(int channelId, bool isOn, ChannelKind channelKind = ChannelKind::Switch)
      : id(channelId), on(isOn), kind(channelKind) {}

  int id = 0;
  bool on = false;  // switches and lights; a cover is never "on"
  ChannelKind kind = ChannelKind::Switch;
  std::optional<double> power;      // active power in W, where the device measures it
  std::optional<int> brightness;    // lights, 0 to 100, where the device reports it
  std::optional<CoverState> cover;  // covers: none when the device reports no state it knows
  std::optional<int> position;      // covers, 0 (closed) to 100 (open), when the device knows it
  std::optional<double> moveSeconds;  // covers: how long the move under way may take at most

  friend bool operator==(const Channel&, const Channel&) = default;
};

// A power meter that is read, not controlled: a first-generation "emeters" entry, or a later
// generation's em, em1 or pm1 component.
struct Meter {
  std::string component;  // "emeter", "em", "em1" or "pm1"
  int id = 0;
  std::optional<double> power;      // total active power in W
  std::vector<double> phasePowers;  // per phase (A, B, C) for a three-phase meter, else empty

  friend bool operator==(const Meter&, const Meter&) = default;
};

// What a status reply says: the controllable channels, switches first, then covers, then
// lights, each kind in ascending order of id (ids may have gaps); the meters in the order of
// their component and id; and the distinct names of the parts the program recognises but cannot
// control (sensors and so on), sorted.
struct DeviceStatus {
  DeviceStatus() = default;
  DeviceStatus(std::vector<Channel> statusChannels, std::vector<std::string> unsupportedParts,
               std::vector<Meter> statusMeters = {})
      : channels(std::move(statusChannels)),
        unsupported(std::move(unsupportedParts)),
        meters(std::move(statusMeters)) {}

  std::vector<Channel> channels;
  std::vector<std::string> unsupported;
  std::vector<Meter> meters;

  friend bool operator==(const DeviceStatus&, const DeviceStatus&) = default;
};

}  // namespace velmora::device
