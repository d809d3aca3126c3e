#include "core/project/project_file_loader.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "core/project/project_json.hpp"

namespace velmora::project {
namespace {

using nlohmann::json;

// The member `key` of `value` when `value` is an object that has it; never throws.
const json* member(const json& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  const auto found = value.find(key);
  return found == value.end() ? nullptr : &*found;
}

std::optional<std::string> text(const json& value, std::string_view key) {
  const json* found = member(value, key);
  if (found == nullptr || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<std::string> filledText(const json& value, std::string_view key) {
  auto found = text(value, key);
  if (found && found->empty()) return std::nullopt;
  return found;
}

// The elements of the array member `key`, or nothing when it is no array.
const json& arrayMember(const json& value, std::string_view key) {
  static const json EMPTY = json::array();
  const json* found = member(value, key);
  return found != nullptr && found->is_array() ? *found : EMPTY;
}

// A channel number is a whole number of 0 or more that fits an int; larger ones are no channel
// a device can have.
std::optional<int> channelNumber(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  if (!(number >= 0 && number <= std::numeric_limits<int>::max())) return std::nullopt;
  if (std::trunc(number) != number) return std::nullopt;
  return static_cast<int>(number);
}

std::vector<Label> loadLabels(const json& project, std::string_view key) {
  std::vector<Label> labels;
  for (const json& element : arrayMember(project, key)) {
    auto id = filledText(element, "id");
    auto name = filledText(element, "name");
    if (id && name) labels.push_back({std::move(*id), std::move(*name)});
  }
  return labels;
}

std::optional<SavedDevice> loadDevice(const json& element) {
  auto mac = filledText(element, "mac");
  auto ip = filledText(element, "ip");
  const json* generation = member(element, "generation");
  if (!mac || !ip || generation == nullptr || !generation->is_number()) return std::nullopt;

  SavedDevice device{
      .mac = std::move(*mac),
      .ip = std::move(*ip),
      .generation = generation->get<double>(),
      .model = filledText(element, "model").value_or(""),
      .vendorId = filledText(element, "vendorId").value_or(std::string{DEFAULT_VENDOR_ID}),
      .name = filledText(element, "name"),
      .authEnabled = false,
      .firmware = filledText(element, "firmware"),
      .channelIds = {},
  };
  const json* auth = member(element, "authEnabled");
  device.authEnabled = auth != nullptr && auth->is_boolean() && auth->get<bool>();
  for (const json& channel : arrayMember(element, "channelIds")) {
    if (auto number = channelNumber(channel)) device.channelIds.push_back(*number);
  }
  return device;
}

std::vector<SavedDevice> loadDevices(const json& project) {
  std::vector<SavedDevice> devices;
  for (const json& element : arrayMember(project, "devices")) {
    if (auto device = loadDevice(element)) devices.push_back(std::move(*device));
  }
  return devices;
}

// Empty texts stay texts here, so an id stored as "" is kept as "".
std::map<std::string, Assignment, std::less<>> loadAssignments(const json& project) {
  std::map<std::string, Assignment, std::less<>> assignments;
  const json* stored = member(project, "assignments");
  if (stored == nullptr || !stored->is_object()) return assignments;
  for (const auto& [key, value] : stored->items()) {
    if (!value.is_object()) continue;
    assignments.emplace(key, Assignment{.name = text(value, "name").value_or(""),
                                        .categoryId = text(value, "categoryId"),
                                        .roomId = text(value, "roomId")});
  }
  return assignments;
}

std::shared_ptr<const Project> loadProject(const json& element) {
  auto id = filledText(element, "id");
  auto name = text(element, "name");
  if (!id || !name) return nullptr;
  return std::make_shared<const Project>(Project{
      .id = std::move(*id),
      .name = std::move(*name),
      .categories = loadLabels(element, "categories"),
      .rooms = loadLabels(element, "rooms"),
      .devices = loadDevices(element),
      .assignments = loadAssignments(element),
  });
}

bool isCurrentVersion(const json& stored) {
  const json* version = member(stored, "version");
  return version != nullptr && version->is_number() &&
         version->get<double>() == PROJECT_FILE_VERSION;
}

ProjectFile loadSound(const json& stored) {
  const json* projects = member(stored, "projects");
  if (!isCurrentVersion(stored) || projects == nullptr || !projects->is_array()) {
    return emptyProjectFile();
  }
  ProjectFile file;
  for (const json& element : *projects) {
    if (auto project = loadProject(element)) file.projects.push_back(std::move(project));
  }
  auto active = text(stored, "activeProjectId");
  if (active &&
      std::ranges::any_of(file.projects, [&](const auto& p) { return p->id == *active; })) {
    file.activeProjectId = std::move(active);
  }
  return file;
}

}  // namespace

LoadedProjectFile loadProjectFile(const json& stored) {
  LoadedProjectFile loaded{.file = loadSound(stored), .outcome = LoadOutcome::Clean};
  // Writing the result back and comparing it with what was stored catches every kind of loss at
  // once (dropped records, defaults put in, unknown members), with no bookkeeping in the rules.
  // JSON numbers compare by value, so a stored 2.0 equals the 2 that comes back.
  if (!stored.is_null() && toJson(loaded.file) != stored) loaded.outcome = LoadOutcome::Repaired;
  return loaded;
}

}  // namespace velmora::project
