#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::project {

// The key of one switchable entity: the device's MAC, a colon and the channel number in decimal
// ("001122AABBCC:0"), or the MAC alone for a device shown without channels. Normalised MACs hold
// hexadecimal digits only, so the colon always marks where the MAC ends.
[[nodiscard]] std::string makeEntityKey(std::string_view mac, std::optional<int> channelId);

// True when `key` names the device itself or one of its channels. A key of a device whose MAC
// merely starts with `mac` does not pass.
[[nodiscard]] bool isKeyOfDevice(std::string_view key, std::string_view mac) noexcept;

}  // namespace velmora::project
