/*
 * Builds entity and meter keys and tests which device a key belongs to. Numbered keys share one
 * path: keyWithComponent puts the component after the MAC and passes the result on as if it were a
 * MAC, and the first makeEntityKey appends the colon and the number.
 */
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

namespace {

std::string keyWithComponent(std::string_view mac, std::string_view component, int id) {
  std::string key(mac);
  key += ':';
  key += component;
  return makeEntityKey(key, std::optional<int>(id));
}

}  // namespace

std::string makeEntityKey(std::string_view mac, device::ChannelKind kind, int channelId) {
  switch (kind) {
    case device::ChannelKind::Switch:
      // Switch keys carry no component and take the plain form below.
      break;
    case device::ChannelKind::Cover:
      return keyWithComponent(mac, "cover", channelId);
    case device::ChannelKind::Light:
      return keyWithComponent(mac, "light", channelId);
  }
  return makeEntityKey(mac, std::optional<int>(channelId));
}

std::string makeMeterKey(std::string_view mac, std::string_view component, int meterId) {
  return keyWithComponent(mac, component, meterId);
}

bool isKeyOfDevice(std::string_view key, std::string_view mac) noexcept {
  if (!key.starts_with(mac)) return false;
  // The matched prefix means key is at least as long as mac, so when the sizes differ the index is
  // in range.
  return key.size() == mac.size() || key[mac.size()] == ':';
}

}  // namespace velmora::project
