#include "core/view/rows/build_rows.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <set>
#include <string>

#include "core/device/device_photos.hpp"
#include "core/text/white_space.hpp"
#include "core/project/entity_key.hpp"
#include "core/project/error_message_keys.hpp"
#include "core/project/saved_device.hpp"

namespace velmora::view {
namespace {

// A channel to show, with its state when the device's status knows it.
struct ChannelEntry {
  int id = 0;
  std::optional<bool> on;
};

// The channels of the status, or else the saved ones. A channel number that occurs twice (a
// reply can name one switch as both switch:0 and switch:00; a file can list a number twice) is
// shown once, by its first occurrence, so that entity keys stay unique within the device.
std::vector<ChannelEntry> channelEntries(const device::DiscoveredDevice& device,
                                         const device::DeviceState& state,
                                         const RowContext& context) {
  std::vector<ChannelEntry> entries;
  if (state.status) {
    for (const auto& channel : state.status->channels) entries.push_back({channel.id, channel.on});
  } else if (context.savedChannels) {
    for (int id : context.savedChannels(device.mac)) entries.push_back({id, std::nullopt});
  }
  std::set<int> seen;
  std::erase_if(entries,
                [&seen](const ChannelEntry& entry) { return !seen.insert(entry.id).second; });
  return entries;
}

std::string channelLabel(const i18n::Translate& t, int channelId) {
  // Counted from 1 for people; widened so that the largest channel number still gets its label.
  const long long number = static_cast<long long>(channelId) + 1;
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  return t("device.channel", {{"number", std::string(digits.data(), end)}});
}

std::string errorText(const device::DeviceState& state, const i18n::Translate& t) {
  if (!state.error) return {};
  return t(project::errorMessageKey(state.error->code), state.error->params);
}

// The name of the first label with this id, or empty when there is none.
std::string labelName(const std::vector<project::Label>& labels, const std::optional<std::string>& id) {
  if (!id) return {};
  const auto found =
      std::find_if(labels.begin(), labels.end(), [&id](const project::Label& l) { return l.id == *id; });
  return found == labels.end() ? std::string{} : found->name;
}

std::string rowLabel(const DeviceRow& row, std::string_view displayName) {
  if (row.assignment) {
    const std::string_view typed = text::trimWhiteSpace(row.assignment->name);
    if (!typed.empty()) return std::string(typed);
  }
  if (row.channelLabel.empty()) return std::string(displayName);
  return std::string(displayName) + " \u00B7 " + row.channelLabel;
}

// The fields that all rows of one device share.
DeviceRow deviceRow(const device::DiscoveredDevice& device, device::DeviceState state,
                    const RowContext& context) {
  DeviceRow row;
  row.device = device;
  row.errorText = errorText(state, context.t);
  row.state = std::move(state);
  row.vendor = device::vendorById(context.vendorId ? context.vendorId(device.mac)
                                                   : std::string(project::DEFAULT_VENDOR_ID));
  row.kind = device::deviceKindOf(device.model);
  if (const auto photo = device::devicePhotoFor(device.model)) row.photo = std::string(*photo);
  row.saved = context.saved && context.saved(device.mac);
  return row;
}

DeviceRow entityRow(const DeviceRow& shared, std::optional<ChannelEntry> channel,
                    std::string channelLabelText, const project::Project* project) {
  DeviceRow row = shared;
  row.channelId = channel ? std::optional<int>(channel->id) : std::nullopt;
  row.on = channel ? channel->on : std::nullopt;
  row.channelLabel = std::move(channelLabelText);
  row.entityKey = project::makeEntityKey(row.device.mac, row.channelId);
  if (project) {
    if (const auto found = project->assignments.find(row.entityKey);
        found != project->assignments.end()) {
      row.assignment = found->second;
      row.roomName = labelName(project->rooms, found->second.roomId);
      row.categoryName = labelName(project->categories, found->second.categoryId);
    }
  }
  row.label = rowLabel(row, row.device.name.value_or(row.device.ip));
  return row;
}

void appendDeviceRows(std::vector<DeviceRow>& rows, const device::DiscoveredDevice& device,
                      const RowContext& context) {
  device::DeviceState state = context.state(device.mac);
  const std::vector<ChannelEntry> channels = channelEntries(device, state, context);
  const DeviceRow shared = deviceRow(device, std::move(state), context);
  const project::Project* project = context.project.get();
  if (channels.empty()) {
    rows.push_back(entityRow(shared, std::nullopt, {}, project));
    return;
  }
  for (const auto& channel : channels) {
    std::string label = channels.size() == 1 ? std::string{} : channelLabel(context.t, channel.id);
    rows.push_back(entityRow(shared, channel, std::move(label), project));
  }
}

}  // namespace

std::vector<DeviceRow> buildRows(std::span<const device::DiscoveredDevice> devices,
                                 const RowContext& context) {
  std::vector<DeviceRow> rows;
  for (const auto& device : devices) appendDeviceRows(rows, device, context);
  return rows;
}

}  // namespace velmora::view
