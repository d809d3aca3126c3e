#include "core/project/entity_key.hpp"

#include <array>
#include <charconv>

namespace velmora::project {

std::string makeEntityKey(std::string_view mac, std::optional<int> channelId) {
  std::string key(mac);
  if (!channelId) return key;
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), *channelId).ptr;
  key += ':';
  key.append(digits.data(), end);
  return key;
}

bool isKeyOfDevice(std::string_view key, std::string_view mac) noexcept {
  if (!key.starts_with(mac)) return false;
  return key.size() == mac.size() || key[mac.size()] == ':';
}

}  // namespace velmora::project
