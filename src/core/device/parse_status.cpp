#include "core/device/parse_status.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "core/device/channel_command.hpp"

namespace velmora::device {

namespace {

using nlohmann::json;

// Later-generation components that never count as unsupported parts: inputs belong to the
// switches they drive, and scripts are not hardware.
constexpr std::array IGNORED_COMPONENTS{std::string_view{"input"}, std::string_view{"script"}};

void sortUnique(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
}

const json* member(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::optional<std::string_view> textMember(const json& object, std::string_view key) {
  const json* value = member(object, key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return std::string_view{value->get_ref<const std::string&>()};
}

// The value of a boolean member, or none when it is missing or of another type.
std::optional<bool> booleanMember(const json& object, std::string_view key) {
  const json* value = member(object, key);
  if (value == nullptr || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

// A reading in W, or none when it is missing, not a number or beyond any meter's range.
std::optional<double> powerMember(const json& object, std::string_view key) {
  constexpr double LARGEST_READING = 1e9;
  const json* value = member(object, key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  const double watts = value->get<double>();
  if (!std::isfinite(watts) || std::abs(watts) > LARGEST_READING) return std::nullopt;
  return watts;
}

// A percentage from 0 to 100, rounded to a whole number; none for anything else, so that a
// value out of range shows as unknown rather than as a wrong one.
std::optional<int> percentMember(const json& object, std::string_view key) {
  const json* value = member(object, key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  const double percent = value->get<double>();
  if (!(percent >= LEVEL_MIN && percent <= LEVEL_MAX)) return std::nullopt;
  return static_cast<int>(std::lround(percent));
}

std::optional<double> secondsMember(const json& object, std::string_view key) {
  const auto seconds = powerMember(object, key);
  if (!seconds || *seconds <= 0) return std::nullopt;
  return seconds;
}

// How many entries of a first-generation list to look at: every entry keeps its index as id.
std::size_t countedEntries(const json& list) {
  return std::min(list.size(), static_cast<std::size_t>(std::numeric_limits<int>::max()) + 1);
}

const json& listMember(const json& object, std::string_view key) {
  static const json EMPTY = json::array();
  const json* value = member(object, key);
  return value != nullptr && value->is_array() ? *value : EMPTY;
}

std::optional<double> meterPower(const json& meters, std::size_t index) {
  if (index >= meters.size()) return std::nullopt;
  if (booleanMember(meters[index], "is_valid") == false) return std::nullopt;
  return powerMember(meters[index], "power");
}

// A first-generation roller reports the motor's direction ("open", "close", "stop"); a stopped
// roller at an end counts as open or closed when it knows its position.
std::optional<CoverState> firstGenerationCoverState(const json& roller,
                                                    std::optional<int> position) {
  if (booleanMember(roller, "calibrating") == true) return CoverState::Calibrating;
  const auto state = textMember(roller, "state");
  if (state == "open") return CoverState::Opening;
  if (state == "close") return CoverState::Closing;
  if (state != "stop") return std::nullopt;
  if (position == LEVEL_MAX) return CoverState::Open;
  if (position == LEVEL_MIN) return CoverState::Closed;
  return CoverState::Stopped;
}

Channel firstGenerationCover(const json& roller, int id) {
  Channel channel;
  channel.id = id;
  channel.kind = ChannelKind::Cover;
  if (booleanMember(roller, "positioning") == true) {
    channel.position = percentMember(roller, "current_pos");
  }
  channel.cover = firstGenerationCoverState(roller, channel.position);
  channel.power = powerMember(roller, "power");
  return channel;
}

// Switches and lights: an entry without "ison" is no channel, and leaves a gap in the ids.
void addFirstGenerationOutputs(const json& list, ChannelKind kind, const json& meters,
                               DeviceStatus& status) {
  for (std::size_t index = 0; index < countedEntries(list); ++index) {
    const auto on = booleanMember(list[index], "ison");
    if (!on) continue;
    Channel channel;
    channel.id = static_cast<int>(index);
    channel.on = *on;
    channel.kind = kind;
    channel.power = meterPower(meters, index);
    if (kind == ChannelKind::Light) channel.brightness = percentMember(list[index], "brightness");
    status.channels.push_back(channel);
  }
}

DeviceStatus parseFirstGeneration(const json& object) {
  DeviceStatus status;
  const json& meters = listMember(object, "meters");
  // In roller mode the relays drive one cover together, so none of them is offered as a switch;
  // in relay mode a roller listed all the same cannot be moved.
  const auto mode = textMember(object, "mode");
  const bool rollerMode = mode == "roller" || (!mode && !listMember(object, "rollers").empty());
  if (!rollerMode) addFirstGenerationOutputs(listMember(object, "relays"), ChannelKind::Switch,
                                             meters, status);
  if (rollerMode) {
    const json& rollers = listMember(object, "rollers");
    for (std::size_t index = 0; index < countedEntries(rollers); ++index) {
      if (rollers[index].is_object()) {
        status.channels.push_back(firstGenerationCover(rollers[index], static_cast<int>(index)));
      }
    }
  }
  // The meters measure the relays where there are any, else the lights (dimmers, bulbs, RGBW).
  const bool metersOnSwitches = !status.channels.empty() && !rollerMode;
  addFirstGenerationOutputs(listMember(object, "lights"), ChannelKind::Light,
                            metersOnSwitches ? json::array() : meters, status);
  const json& emeters = listMember(object, "emeters");
  for (std::size_t index = 0; index < countedEntries(emeters); ++index) {
    if (!emeters[index].is_object()) continue;
    Meter meter;
    meter.component = "emeter";
    meter.id = static_cast<int>(index);
    meter.power = meterPower(emeters, index);
    status.meters.push_back(std::move(meter));
  }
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

constexpr std::array<std::pair<std::string_view, CoverState>, 6> LATER_COVER_STATES{{
    {"open", CoverState::Open},
    {"closed", CoverState::Closed},
    {"opening", CoverState::Opening},
    {"closing", CoverState::Closing},
    {"stopped", CoverState::Stopped},
    {"calibrating", CoverState::Calibrating},
}};

std::optional<CoverState> laterGenerationCoverState(const json& cover) {
  const auto state = textMember(cover, "state");
  for (const auto& [text, coverState] : LATER_COVER_STATES) {
    if (state == text) return coverState;
  }
  return std::nullopt;
}

std::optional<Channel> laterGenerationChannel(const ComponentKey& key, const json& value) {
  Channel channel;
  channel.id = key.instance;
  channel.power = powerMember(value, "apower");
  if (key.component == "switch" || key.component == "light") {
    const auto output = booleanMember(value, "output");
    if (!output) return std::nullopt;
    channel.on = *output;
    if (key.component == "switch") return channel;
    channel.kind = ChannelKind::Light;
    channel.brightness = percentMember(value, "brightness");
    return channel;
  }
  if (key.component == "cover" && value.is_object()) {
    channel.kind = ChannelKind::Cover;
    channel.cover = laterGenerationCoverState(value);
    // A cover that is not calibrated reports no position it could be moved to.
    if (booleanMember(value, "pos_control") != false) {
      channel.position = percentMember(value, "current_pos");
    }
    channel.moveSeconds = secondsMember(value, "move_timeout");
    return channel;
  }
  return std::nullopt;
}

std::optional<Meter> laterGenerationMeter(const ComponentKey& key, const json& value) {
  if (!value.is_object()) return std::nullopt;
  Meter meter;
  meter.component = std::string(key.component);
  meter.id = key.instance;
  if (key.component == "em") {
    meter.power = powerMember(value, "total_act_power");
    for (const auto phase : {"a_act_power", "b_act_power", "c_act_power"}) {
      if (const auto watts = powerMember(value, phase)) meter.phasePowers.push_back(*watts);
    }
    return meter;
  }
  if (key.component == "em1" || key.component == "pm1") {
    meter.power = powerMember(value, key.component == "em1" ? "act_power" : "apower");
    return meter;
  }
  return std::nullopt;
}

// Switches first, then covers, then lights; each kind by id.
bool channelOrder(const Channel& a, const Channel& b) {
  return std::pair{a.kind, a.id} < std::pair{b.kind, b.id};
}

bool meterOrder(const Meter& a, const Meter& b) {
  return std::pair{std::string_view{a.component}, a.id} <
         std::pair{std::string_view{b.component}, b.id};
}

DeviceStatus parseLaterGeneration(const json& object) {
  DeviceStatus status;
  for (const auto& [name, value] : object.items()) {
    const auto key = parseComponentKey(name);
    if (!key) continue;
    if (std::find(IGNORED_COMPONENTS.begin(), IGNORED_COMPONENTS.end(), key->component) !=
        IGNORED_COMPONENTS.end()) {
      continue;
    }
    if (auto channel = laterGenerationChannel(*key, value)) {
      status.channels.push_back(*channel);
    } else if (auto meter = laterGenerationMeter(*key, value)) {
      status.meters.push_back(std::move(*meter));
    } else {
      status.unsupported.emplace_back(key->component);
    }
  }
  std::stable_sort(status.channels.begin(), status.channels.end(), channelOrder);
  std::stable_sort(status.meters.begin(), status.meters.end(), meterOrder);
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
