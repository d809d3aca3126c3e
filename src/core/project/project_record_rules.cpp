/*
 * Turns stored JSON values of unknown shape into model records without trusting any type. The
 * helpers at the top reduce an absent member and one of the wrong type to the same empty result,
 * and the load functions then decide whether that drops the record or gives a default. Type checks
 * come before each conversion, since get on a wrong type would throw.
 */
#include "core/project/project_record_rules.hpp"

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace velmora::project {
namespace {

using nlohmann::json;

// The member `key` of `value` when `value` is an object that has it; never throws.
const json* member(const json& value, std::string_view key) {
  // The pointer returned below points into the given value, so it may be used only while that
  // value lives unchanged.
  if (!value.is_object()) return nullptr;
  const auto found = value.find(key);
  return found == value.end() ? nullptr : &*found;
}

// Takes a pointer so that the result of member can be passed on unchecked; null counts as no text.
std::optional<std::string> asText(const json* value) {
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::string> asFilledText(const json* value) {
  auto found = asText(value);
  if (found && found->empty()) return std::nullopt;
  return found;
}

std::optional<std::string> text(const json& value, std::string_view key) {
  return asText(member(value, key));
}

std::optional<std::string> filledText(const json& value, std::string_view key) {
  return asFilledText(member(value, key));
}

// A channel number is a whole number of 0 or more that fits an int; larger ones are no channel
// a device can have.
std::optional<int> channelNumber(const json& value) {
  if (!value.is_number()) return std::nullopt;
  // Reading through double lets 3 and 3.0 count as the same channel.
  const double number = value.get<double>();
  // The negated form also refuses a NaN, which fails both comparisons. The range must be settled
  // before the cast below, because converting a double that does not fit an int is undefined.
  if (!(number >= 0 && number <= std::numeric_limits<int>::max())) return std::nullopt;
  // For 2.5 the truncated value is 2 and differs, so it is refused; 2.0 passes and becomes 2.
  if (std::trunc(number) != number) return std::nullopt;
  return static_cast<int>(number);
}

// The channel numbers of one list member; what is no channel number is left out.
void readChannelNumbers(const json& stored, std::string_view key, std::vector<int>& numbers) {
  const json* list = member(stored, key);
  if (list == nullptr || !list->is_array()) return;
  // Numbers keep their stored order, and duplicates are kept too. With [0, "1", 2.5, 2] the list
  // receives 0 and 2.
  for (const json& channel : *list) {
    if (auto number = channelNumber(channel)) numbers.push_back(*number);
  }
}

}  // namespace

std::optional<Label> loadLabel(const json& stored) {
  // A value that is no object needs no check of its own: both lookups find nothing and the record
  // is dropped.
  auto id = filledText(stored, "id");
  auto name = filledText(stored, "name");
  if (!id || !name) return std::nullopt;
  return Label{std::move(*id), std::move(*name)};
}

std::optional<SavedDevice> loadDevice(const json& stored) {
  auto mac = filledText(stored, "mac");
  auto ip = filledText(stored, "ip");
  const json* generation = member(stored, "generation");
  if (!mac || !ip || generation == nullptr || !generation->is_number()) return std::nullopt;

  // Empty texts count as absent here: an empty vendorId becomes the default vendor, and an empty
  // name or firmware becomes none.
  SavedDevice device{
      .mac = std::move(*mac),
      .ip = std::move(*ip),
      .generation = generation->get<double>(),
      .model = filledText(stored, "model").value_or(""),
      .vendorId = filledText(stored, "vendorId").value_or(std::string{DEFAULT_VENDOR_ID}),
      .name = filledText(stored, "name"),
      .authEnabled = false,
      .firmware = filledText(stored, "firmware"),
      .channelIds = {},
      .coverIds = {},
      .lightIds = {},
  };
  const json* auth = member(stored, "authEnabled");
  // Only a JSON true switches this on; the number 1 or the text "true" leaves it off.
  device.authEnabled = auth != nullptr && auth->is_boolean() && auth->get<bool>();
  readChannelNumbers(stored, "channelIds", device.channelIds);
  readChannelNumbers(stored, "coverIds", device.coverIds);
  readChannelNumbers(stored, "lightIds", device.lightIds);
  return device;
}

std::optional<Assignment> loadAssignment(const json& stored) {
  // Without this check a number or an array would pass as an assignment made of defaults, since
  // the lookups below simply find nothing in it.
  if (!stored.is_object()) return std::nullopt;
  return Assignment{.name = text(stored, "name").value_or(""),
                    .categoryId = text(stored, "categoryId"),
                    .roomId = text(stored, "roomId")};
}

// The argument is the value of the id member itself, not the project object around it.
std::optional<std::string> projectId(const json& stored) { return asFilledText(&stored); }

std::optional<std::string> projectName(const json& stored) { return asText(&stored); }

}  // namespace velmora::project
