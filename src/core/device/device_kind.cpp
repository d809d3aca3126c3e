#include "core/device/device_kind.hpp"

#include <array>
#include <string>

#include "core/device/model_identifier.hpp"

namespace velmora::device {
namespace {

struct PrefixRule {
  std::string_view prefix;
  DeviceKind kind;
};

// First-generation model codes, tried in this order; the first prefix that fits decides.
constexpr std::array<PrefixRule, 17> PREFIX_RULES{{
    {"SHSW", DeviceKind::Switch},
    {"SHPLG", DeviceKind::Plug},
    {"SHDM", DeviceKind::Dimmer},
    {"SHRGBW", DeviceKind::Dimmer},
    {"SHBLB", DeviceKind::Dimmer},
    {"SHBDUO", DeviceKind::Dimmer},
    {"SHCB", DeviceKind::Dimmer},
    {"SHEM", DeviceKind::Meter},
    {"SH3EM", DeviceKind::Meter},
    {"SHHT", DeviceKind::Sensor},
    {"SHWT", DeviceKind::Sensor},
    {"SHDW", DeviceKind::Sensor},
    {"SHMOS", DeviceKind::Sensor},
    {"SHGS", DeviceKind::Sensor},
    {"SHSM", DeviceKind::Sensor},
    {"SHIX", DeviceKind::Sensor},
    {"SHTRV", DeviceKind::Sensor},
}};

struct KindCode {
  std::string_view code;
  DeviceKind kind;
};

// The two letters after S and the series digit or letter of the later model codes.
constexpr std::array<KindCode, 8> KIND_CODES{{
    {"SW", DeviceKind::Switch},
    {"PL", DeviceKind::Plug},
    {"DM", DeviceKind::Dimmer},
    {"CL", DeviceKind::Dimmer},
    {"LT", DeviceKind::Dimmer},
    {"EM", DeviceKind::Meter},
    {"SN", DeviceKind::Sensor},
    {"GW", DeviceKind::Gateway},
}};

bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The kind code of an upper-case identifier that starts with S, one of N, P, 3 or 4, and two
// letters; empty when it does not.
std::string_view kindCode(std::string_view model) {
  if (model.size() < 4 || model[0] != 'S') return {};
  if (std::string_view{"NP34"}.find(model[1]) == std::string_view::npos) return {};
  if (!isUpperLetter(model[2]) || !isUpperLetter(model[3])) return {};
  return model.substr(2, 2);
}

}  // namespace

std::string_view deviceKindText(DeviceKind kind) noexcept {
  switch (kind) {
    case DeviceKind::Switch:
      return "switch";
    case DeviceKind::Plug:
      return "plug";
    case DeviceKind::Dimmer:
      return "dimmer";
    case DeviceKind::Meter:
      return "meter";
    case DeviceKind::Sensor:
      return "sensor";
    case DeviceKind::Gateway:
      return "gateway";
    case DeviceKind::Unknown:
      break;
  }
  return "unknown";
}

DeviceKind deviceKindOf(std::string_view model) {
  const std::string upper = upperCaseModel(model);
  for (const auto& [prefix, kind] : PREFIX_RULES) {
    if (upper.starts_with(prefix)) return kind;
  }
  const std::string_view code = kindCode(upper);
  for (const auto& entry : KIND_CODES) {
    if (!code.empty() && entry.code == code) return entry.kind;
  }
  return DeviceKind::Unknown;
}

}  // namespace velmora::device
