#include "core/device/parse_status.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace velmora::device {

namespace {

struct UnsupportedMember {
  std::string_view member;
  std::string_view name;
};

// First-generation members that list parts the program cannot switch.
constexpr std::array FIRST_GENERATION_UNSUPPORTED{
    UnsupportedMember{"lights", "light"},
    UnsupportedMember{"rollers", "roller"},
    UnsupportedMember{"emeters", "emeter"},
};

// Later-generation components that never count as unsupported parts: inputs belong to the
// switches they drive, and scripts are not hardware.
constexpr std::array IGNORED_COMPONENTS{std::string_view{"input"}, std::string_view{"script"}};

void sortUnique(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
}

bool isTextMember(const nlohmann::json& object, std::string_view key, std::string_view text) {
  const auto member = object.find(key);
  return member != object.end() && member->is_string() &&
         member->get_ref<const std::string&>() == text;
}

// The value of a boolean member, or none when it is missing or of another type.
std::optional<bool> booleanMember(const nlohmann::json& value, std::string_view key) {
  if (!value.is_object()) return std::nullopt;
  const auto member = value.find(key);
  if (member == value.end() || !member->is_boolean()) return std::nullopt;
  return member->get<bool>();
}

std::vector<Channel> firstGenerationChannels(const nlohmann::json& relays) {
  std::vector<Channel> channels;
  if (!relays.is_array()) return channels;
  // Every relay keeps its own index as id, so a relay without "ison" leaves a gap.
  const std::size_t count =
      std::min(relays.size(), static_cast<std::size_t>(std::numeric_limits<int>::max()) + 1);
  for (std::size_t index = 0; index < count; ++index) {
    if (const auto on = booleanMember(relays[index], "ison")) {
      channels.push_back(Channel{static_cast<int>(index), *on});
    }
  }
  return channels;
}

DeviceStatus parseFirstGeneration(const nlohmann::json& object) {
  DeviceStatus status;
  // In roller mode the relays drive one cover together, so none of them is offered as a switch.
  if (isTextMember(object, "mode", "roller")) {
    status.unsupported.emplace_back("roller");
  } else if (const auto relays = object.find("relays"); relays != object.end()) {
    status.channels = firstGenerationChannels(*relays);
  }
  for (const auto& [member, name] : FIRST_GENERATION_UNSUPPORTED) {
    const auto list = object.find(member);
    if (list != object.end() && list->is_array() && !list->empty()) {
      status.unsupported.emplace_back(name);
    }
  }
  sortUnique(status.unsupported);
  return status;
}

bool isLowerAsciiLetter(char c) { return c >= 'a' && c <= 'z'; }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A member name of the form component:instance, where the component is a lower-case ASCII letter
// followed by lower-case letters, digits and underscores, and the instance is decimal digits.
struct ComponentKey {
  std::string_view component;
  int instance = 0;
};

std::optional<ComponentKey> parseComponentKey(std::string_view name) {
  const auto colon = name.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const auto component = name.substr(0, colon);
  const auto instance = name.substr(colon + 1);
  if (!isLowerAsciiLetter(component.front())) return std::nullopt;
  const bool componentFits = std::all_of(component.begin(), component.end(), [](char c) {
    return isLowerAsciiLetter(c) || isAsciiDigit(c) || c == '_';
  });
  if (!componentFits || instance.empty()) return std::nullopt;
  if (!std::all_of(instance.begin(), instance.end(), isAsciiDigit)) return std::nullopt;
  ComponentKey key{component, 0};
  // An instance number too large for an int cannot name a channel; the member is ignored.
  const auto [end, error] =
      std::from_chars(instance.data(), instance.data() + instance.size(), key.instance);
  if (error != std::errc{} || end != instance.data() + instance.size()) return std::nullopt;
  return key;
}

DeviceStatus parseLaterGeneration(const nlohmann::json& object) {
  DeviceStatus status;
  for (const auto& [name, value] : object.items()) {
    const auto key = parseComponentKey(name);
    if (!key) continue;
    if (std::find(IGNORED_COMPONENTS.begin(), IGNORED_COMPONENTS.end(), key->component) !=
        IGNORED_COMPONENTS.end()) {
      continue;
    }
    if (key->component == "switch") {
      if (const auto output = booleanMember(value, "output")) {
        status.channels.push_back(Channel{key->instance, *output});
        continue;
      }
    }
    status.unsupported.emplace_back(key->component);
  }
  std::stable_sort(status.channels.begin(), status.channels.end(),
                   [](const Channel& a, const Channel& b) { return a.id < b.id; });
  sortUnique(status.unsupported);
  return status;
}

}  // namespace

std::optional<DeviceStatus> parseStatus(double generation, const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  if (generation == 1) return parseFirstGeneration(value);
  return parseLaterGeneration(value);
}

}  // namespace velmora::device
