/*
 * Turns device records into flat rows, each with its texts, state and assignment filled in. For
 * each device, appendDeviceRows reads the state once, lists the channels and meters to show,
 * builds the part that its rows share and then completes one copy per entry. The entity key made
 * on the way links a row to its assignment in the active project, so entries are made unique
 * before any key is built. Nothing is kept between calls: all input comes from the device list and
 * the context.
 */
#include "core/view/rows/build_rows.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/device/device_photos.hpp"
#include "core/text/white_space.hpp"
#include "core/project/entity_key.hpp"
#include "core/project/error_message_keys.hpp"
#include "core/project/saved_device.hpp"

namespace velmora::view {
namespace {

// A channel or meter to show, with its state when the device's status knows it.
struct RowEntry {
  // For a meter entry this stays Switch and means nothing, so code must test meter before it looks
  // at kind.
  device::ChannelKind kind = device::ChannelKind::Switch;
  int id = 0;
  // Empty for a saved channel, whose number is known but not its readings.
  std::optional<device::Channel> channel;
  std::optional<device::Meter> meter;
};

void addSavedEntries(std::vector<RowEntry>& entries, device::ChannelKind kind,
                     const std::vector<int>& ids) {
  for (const int id : ids) entries.push_back({kind, id, std::nullopt, std::nullopt});
}

// The channels and meters of the status, or else the saved channels. A channel number that
// occurs twice for one kind (a reply can name one switch as both switch:0 and switch:00; a file
// can list a number twice) is shown once, by its first occurrence, so that entity keys stay
// unique within the device.
std::vector<RowEntry> rowEntries(const device::DiscoveredDevice& device,
                                 const device::DeviceState& state, const RowContext& context) {
  std::vector<RowEntry> entries;
  // A status that lists no channels still counts: the saved channels are used only when there is
  // no status at all.
  if (state.status) {
    for (const auto& channel : state.status->channels) {
      entries.push_back({channel.kind, channel.id, channel, std::nullopt});
    }
  } else if (context.savedChannels) {
    const device::ChannelIds saved = context.savedChannels(device.mac);
    addSavedEntries(entries, device::ChannelKind::Switch, saved.switches);
    addSavedEntries(entries, device::ChannelKind::Cover, saved.covers);
    addSavedEntries(entries, device::ChannelKind::Light, saved.lights);
  }
  std::set<std::pair<device::ChannelKind, int>> seen;
  // The set is captured by reference because the algorithm may copy the predicate, and all copies
  // must share what was seen.
  std::erase_if(entries, [&seen](const RowEntry& entry) {
    return !seen.insert({entry.kind, entry.id}).second;
  });
  if (state.status) {
    // Meters are added after the channels were made unique, since their kind is Switch and meter 0
    // would otherwise be dropped as a repeat of switch 0. They are compared by component and
    // number, so two components may each have a meter 0.
    std::set<std::pair<std::string, int>> seenMeters;
    for (const auto& meter : state.status->meters) {
      if (seenMeters.insert({meter.component, meter.id}).second) {
        entries.push_back({device::ChannelKind::Switch, meter.id, std::nullopt, meter});
      }
    }
  }
  return entries;
}

// "Channel 2", "Cover 1", "Light 3", "Meter 1": counted from 1 for people; widened so that the
// largest number still gets its label.
std::string entryLabel(const i18n::Translate& t, const RowEntry& entry) {
  // Number 0 becomes 1, and 2147483647 becomes 2147483648, which a 32-bit int could not hold. The
  // buffer of 24 characters has room for any long long, so the conversion cannot run out of space.
  const long long number = static_cast<long long>(entry.id) + 1;
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  i18n::MessageParams params{{"number", std::string(digits.data(), end)}};
  if (entry.meter) return t("device.meterNumber", params);
  switch (entry.kind) {
    case device::ChannelKind::Switch:
      break;
    case device::ChannelKind::Cover:
      return t("device.coverNumber", params);
    case device::ChannelKind::Light:
      return t("device.lightNumber", params);
  }
  return t("device.channel", params);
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

// A typed name wins, without the white space around it; one of white space alone counts as not
// typed. Otherwise "Lamp" with the channel label "Channel 2" gives "Lamp · Channel 2", and without
// a channel label just "Lamp".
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
  // Must come before the state is moved into the row on the next line.
  row.errorText = errorText(state, context.t);
  row.state = std::move(state);
  row.vendor = device::vendorById(context.vendorId ? context.vendorId(device.mac)
                                                   : std::string(project::DEFAULT_VENDOR_ID));
  row.kind = device::deviceKindOf(device.model);
  if (const auto photo = device::devicePhotoFor(device.model)) row.photo = std::string(*photo);
  row.saved = context.saved && context.saved(device.mac);
  return row;
}

// A meter's key includes its component, as the number alone does not tell meters of different
// components apart. Without an entry the key stands for the whole device.
std::string entityKeyOf(const std::string& mac, const std::optional<RowEntry>& entry) {
  if (!entry) return project::makeEntityKey(mac, std::nullopt);
  if (entry->meter) return project::makeMeterKey(mac, entry->meter->component, entry->meter->id);
  return project::makeEntityKey(mac, entry->kind, entry->id);
}

DeviceRow entityRow(const DeviceRow& shared, const std::optional<RowEntry>& entry,
                    std::string channelLabelText, const project::Project* project) {
  DeviceRow row = shared;
  // A meter row gets no channelId, which is how DeviceRowActions::sendToRow knows that it cannot
  // be switched.
  if (entry && !entry->meter) {
    row.channelId = entry->id;
    row.channelKind = entry->kind;
    row.channel = entry->channel;
    // A cover keeps on empty, as does a channel known only from the saved numbers.
    if (entry->channel && entry->kind != device::ChannelKind::Cover) row.on = entry->channel->on;
  }
  if (entry) row.meter = entry->meter;
  row.channelLabel = std::move(channelLabelText);
  // The steps from here depend on each other: the key finds the assignment, and rowLabel reads
  // both the assignment and the channel label.
  row.entityKey = entityKeyOf(row.device.mac, entry);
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
  const std::vector<RowEntry> entries = rowEntries(device, state, context);
  // The entries are taken from the state first, because this call moves it away.
  const DeviceRow shared = deviceRow(device, std::move(state), context);
  const project::Project* project = context.project.get();
  if (entries.empty()) {
    rows.push_back(entityRow(shared, std::nullopt, {}, project));
    return;
  }
  for (const auto& entry : entries) {
    // A lone entry needs no number to be told apart. A device with one switch and one meter has
    // two entries, so they are labelled "Channel 1" and "Meter 1" in English.
    std::string label = entries.size() == 1 ? std::string{} : entryLabel(context.t, entry);
    rows.push_back(entityRow(shared, entry, std::move(label), project));
  }
}

}  // namespace

// Rows are not compared across devices, so a MAC listed twice yields its rows twice, with equal
// keys. An empty list gives no rows.
std::vector<DeviceRow> buildRows(std::span<const device::DiscoveredDevice> devices,
                                 const RowContext& context) {
  std::vector<DeviceRow> rows;
  for (const auto& device : devices) appendDeviceRows(rows, device, context);
  return rows;
}

}  // namespace velmora::view
