/*
 * Builds the JSON tree of the project data from the bottom up: labels, devices and assignments
 * become values inside a project, and projects become values inside the file. The members and the
 * conditions for leaving one out match the streaming writer, so the two must be changed together.
 * Member order in this code does not matter for that, as a nlohmann::json object sorts its keys.
 */
#include "core/project/project_json.hpp"

namespace velmora::project {
namespace {

using nlohmann::json;

// An absent text gives null while an empty one stays an empty string. Both branches are spelled as
// json because the conditional needs one common type.
json optionalText(const std::optional<std::string>& text) {
  return text ? json(*text) : json(nullptr);
}

template <typename T>
json arrayOf(const std::vector<T>& items) {
  // Starting from an explicit array makes an empty list come out as [] and not as null.
  json array = json::array();
  for (const T& item : items) array.push_back(toJson(item));
  return array;
}

}  // namespace

json toJson(const Assignment& assignment) {
  return {{"name", assignment.name},
          {"categoryId", optionalText(assignment.categoryId)},
          {"roomId", optionalText(assignment.roomId)}};
}

json toJson(const Label& label) { return {{"id", label.id}, {"name", label.name}}; }

json toJson(const SavedDevice& device) {
  json stored = {{"mac", device.mac},
          {"ip", device.ip},
          {"generation", device.generation},
          {"model", device.model},
          {"vendorId", device.vendorId},
          {"name", optionalText(device.name)},
          {"authEnabled", device.authEnabled},
          {"firmware", optionalText(device.firmware)},
          {"channelIds", device.channelIds}};
  if (!device.coverIds.empty()) stored["coverIds"] = device.coverIds;
  if (!device.lightIds.empty()) stored["lightIds"] = device.lightIds;
  return stored;
}

json toJson(const Project& project) {
  // Starts as an object for the same reason: a project without assignments stores {} and not null.
  json assignments = json::object();
  for (const auto& [key, assignment] : project.assignments) assignments[key] = toJson(assignment);
  return {{"id", project.id},
          {"name", project.name},
          {"categories", arrayOf(project.categories)},
          {"rooms", arrayOf(project.rooms)},
          {"devices", arrayOf(project.devices)},
          {"assignments", std::move(assignments)}};
}

json toJson(const ProjectFile& file) {
  json projects = json::array();
  for (const auto& project : file.projects) projects.push_back(toJson(*project));
  return {{"version", PROJECT_FILE_VERSION},
          {"projects", std::move(projects)},
          {"activeProjectId", optionalText(file.activeProjectId)}};
}

}  // namespace velmora::project
