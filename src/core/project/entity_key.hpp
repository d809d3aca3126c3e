#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/device/device_status.hpp"

namespace velmora::project {

// The key of one switchable entity: the device's MAC, a colon and the channel number in decimal
// ("001122AABBCC:0"), or the MAC alone for a device shown without channels. Normalised MACs hold
// hexadecimal digits only, so the colon always marks where the MAC ends.
[[nodiscard]] std::string makeEntityKey(std::string_view mac, std::optional<int> channelId);

// The key of a channel of any kind: a switch's as above; a cover's or a light's with its kind
// between the MAC and the number ("001122AABBCC:cover:0"), since a device may have a switch 0
// and a light 0. Files written before covers and lights existed hold switch keys only, and they
// keep their meaning.
[[nodiscard]] std::string makeEntityKey(std::string_view mac, device::ChannelKind kind,
                                        int channelId);

// The key of a meter row: the MAC, the meter's component and its number ("…:em1:0").
[[nodiscard]] std::string makeMeterKey(std::string_view mac, std::string_view component,
                                       int meterId);

// True when `key` names the device itself or one of its channels. A key of a device whose MAC
// merely starts with `mac` does not pass.
[[nodiscard]] bool isKeyOfDevice(std::string_view key, std::string_view mac) noexcept;

}  // namespace velmora::project
