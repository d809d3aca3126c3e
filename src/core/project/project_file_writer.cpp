/*
 * Streams the project data into a StoreFormWriter by walking the model itself, with one function
 * for each kind of record, which closes every object and array it opens. The walk starts in
 * writeProjectFile and goes down through the projects to their devices, labels and assignments.
 * projectFileStoreValue wraps a shared file in a store value that runs this walk when text is
 * wanted and builds a tree through project::toJson when JSON is wanted. Both ways must give the
 * same members, so a field added here belongs in the toJson overloads too.
 */
#include "core/project/project_file_writer.hpp"

#include <utility>

#include "core/project/project_json.hpp"

namespace velmora::project {
namespace {

using storage::StoreFormWriter;

// Members are written in ascending byte order of their names, as the store form wants them.

void writeAssignment(StoreFormWriter& out, const Assignment& assignment) {
  out.beginObject();
  out.key("categoryId");
  out.optionalString(assignment.categoryId);
  out.key("name");
  out.string(assignment.name);
  out.key("roomId");
  out.optionalString(assignment.roomId);
  out.endObject();
}

// Serves categories and rooms alike. An empty list still gives an empty array, as it does in the
// tree form.
void writeLabels(StoreFormWriter& out, const std::vector<Label>& labels) {
  out.beginArray();
  for (const Label& label : labels) {
    out.beginObject();
    out.key("id");
    out.string(label.id);
    out.key("name");
    out.string(label.name);
    out.endObject();
  }
  out.endArray();
}

void writeChannelNumbers(StoreFormWriter& out, std::string_view key,
                         const std::vector<int>& numbers) {
  out.key(key);
  out.beginArray();
  for (const int number : numbers) out.number(number);
  out.endArray();
}

// Members in the order of their names, as the store's form asks.
void writeDevice(StoreFormWriter& out, const SavedDevice& device) {
  out.beginObject();
  out.key("authEnabled");
  out.boolean(device.authEnabled);
  // Unlike the cover and light lists, this one is written even when it is empty.
  writeChannelNumbers(out, "channelIds", device.channelIds);
  // Covers and lights are written only for a device that has any, so that a file without them
  // stays exactly as it was.
  if (!device.coverIds.empty()) writeChannelNumbers(out, "coverIds", device.coverIds);
  out.key("firmware");
  out.optionalString(device.firmware);
  out.key("generation");
  out.number(device.generation);
  out.key("ip");
  out.string(device.ip);
  if (!device.lightIds.empty()) writeChannelNumbers(out, "lightIds", device.lightIds);
  out.key("mac");
  out.string(device.mac);
  out.key("model");
  out.string(device.model);
  out.key("name");
  out.optionalString(device.name);
  out.key("vendorId");
  out.string(device.vendorId);
  out.endObject();
}

void writeProject(StoreFormWriter& out, const Project& project) {
  out.beginObject();
  out.key("assignments");
  out.beginObject();
  // The map keys become member names, so their order in the text is the map's own iteration order,
  // which has to be ascending by bytes as well.
  for (const auto& [key, assignment] : project.assignments) {
    out.key(key);
    writeAssignment(out, assignment);
  }
  out.endObject();
  out.key("categories");
  writeLabels(out, project.categories);
  out.key("devices");
  out.beginArray();
  for (const SavedDevice& device : project.devices) writeDevice(out, device);
  out.endArray();
  out.key("id");
  out.string(project.id);
  out.key("name");
  out.string(project.name);
  out.key("rooms");
  writeLabels(out, project.rooms);
  out.endObject();
}

class ProjectFileSource final : public storage::StoreValueSource {
 public:
  // The share keeps these projects alive until the source is gone, even when a newer value has
  // been published meanwhile.
  explicit ProjectFileSource(std::shared_ptr<const ProjectFile> file) : m_file(std::move(file)) {}

  void appendStoreForm(std::string& out, int indent) const override {
    StoreFormWriter writer{out, indent};
    writeProjectFile(writer, *m_file);
  }
  // The namespace has to be named: inside the class a plain toJson finds this member first and
  // hides the overloads for the model types.
  nlohmann::json toJson() const override { return project::toJson(*m_file); }

 private:
  std::shared_ptr<const ProjectFile> m_file;
};

}  // namespace

void writeProjectFile(StoreFormWriter& out, const ProjectFile& file) {
  out.beginObject();
  out.key("activeProjectId");
  out.optionalString(file.activeProjectId);
  out.key("projects");
  out.beginArray();
  // The pointers are followed without a check, so the list must hold no null project.
  for (const auto& project : file.projects) writeProject(out, *project);
  out.endArray();
  out.key("version");
  // The version is this program's constant and not a value carried by the model, so a save stamps
  // the current one.
  out.number(PROJECT_FILE_VERSION);
  out.endObject();
}

storage::StoreValue projectFileStoreValue(std::shared_ptr<const ProjectFile> file) {
  return storage::StoreValue{std::make_shared<const ProjectFileSource>(std::move(file))};
}

}  // namespace velmora::project
