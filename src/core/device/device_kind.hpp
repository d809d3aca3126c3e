#pragma once

#include <string_view>

namespace velmora::device {

// What a device is, as far as its picture goes: it selects the pictogram of the device image and
// nothing else.
enum class DeviceKind { Switch, Plug, Dimmer, Meter, Sensor, Gateway, Unknown };

// "switch", "plug", "dimmer", "meter", "sensor", "gateway" or "unknown".
[[nodiscard]] std::string_view deviceKindText(DeviceKind kind) noexcept;

// The kind of a device from its model identifier, read in upper case: first by the prefixes of
// the first-generation model codes (SHSW..., SHPLG..., ...), then by the two-letter kind code of
// the later ones (S, then N, P, 3 or 4, then the code: SNSW-001X16EU is a switch). Anything else,
// the empty identifier included, is Unknown.
[[nodiscard]] DeviceKind deviceKindOf(std::string_view model);

}  // namespace velmora::device
