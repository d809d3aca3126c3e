#include "cli/project_listing.hpp"

#include <algorithm>
#include <set>
#include <span>
#include <string>

#include "core/text/white_space.hpp"
#include "core/view/rows/build_rows.hpp"

namespace velmora::cli {
namespace {

// The name of the first label with this id, or empty when there is none.
std::string labelName(const std::vector<project::Label>& labels,
                      const std::optional<std::string>& id) {
  if (!id) return {};
  const auto found = std::find_if(labels.begin(), labels.end(),
                                  [&id](const project::Label& label) { return label.id == *id; });
  return found == labels.end() ? std::string{} : found->name;
}

// The switch channels, named by the rows that the project page shows.
void listSwitches(ProjectDevice& listed, const std::shared_ptr<const project::Project>& project,
                  const i18n::Translate& t) {
  const project::SavedDevice& saved = listed.device;
  view::RowContext context;
  context.state = [](std::string_view) { return device::initialDeviceState(); };
  context.project = project;
  context.t = t;
  context.savedChannels = [&saved](std::string_view) { return saved.channelIds; };
  context.vendorId = [&saved](std::string_view) { return saved.vendorId; };
  const device::DiscoveredDevice found = project::toDiscoveredDevice(saved);
  for (const auto& row : view::buildRows(std::span(&found, 1), context)) {
    const std::string_view name =
        row.assignment ? text::trimWhiteSpace(row.assignment->name) : std::string_view{};
    listed.channels.push_back(ProjectChannel{row.channelId, row.label, std::string(name),
                                             row.roomName, row.categoryName});
  }
}

struct SavedKind {
  device::ChannelKind kind;
  std::string_view keyWord;     // the entity key's middle part: "MAC:cover:N"
  i18n::MessageKey numberName;  // how the tool names the channel by its number
};

constexpr SavedKind COVERS{device::ChannelKind::Cover, "cover", "cli.cover"};
constexpr SavedKind LIGHTS{device::ChannelKind::Light, "light", "cli.light"};

// The saved covers or lights, each once, named like a switch: the name given in the project,
// else the device's name (or address) and the channel.
void listSaved(ProjectDevice& listed, const std::vector<int>& ids, const SavedKind& kind,
               const project::Project& project, const i18n::Translate& t) {
  const project::SavedDevice& saved = listed.device;
  std::set<int> seen;
  for (const int id : ids) {
    if (!seen.insert(id).second) continue;
    ProjectChannel channel;
    channel.channel = id;
    channel.kind = kind.kind;
    const std::string key = saved.mac + ":" + std::string(kind.keyWord) + ":" + std::to_string(id);
    if (const auto found = project.assignments.find(key); found != project.assignments.end()) {
      channel.name = std::string(text::trimWhiteSpace(found->second.name));
      channel.room = labelName(project.rooms, found->second.roomId);
      channel.category = labelName(project.categories, found->second.categoryId);
    }
    channel.label = !channel.name.empty()
                        ? channel.name
                        : saved.name.value_or(saved.ip) + " \u00B7 " +
                              t(kind.numberName, {{"id", std::to_string(id)}});
    listed.channels.push_back(std::move(channel));
  }
}

ProjectDevice listDevice(const project::SavedDevice& saved,
                         const std::shared_ptr<const project::Project>& project,
                         const i18n::Translate& t) {
  ProjectDevice listed{saved, {}};
  listSwitches(listed, project, t);
  listSaved(listed, saved.coverIds, COVERS, *project, t);
  listSaved(listed, saved.lightIds, LIGHTS, *project, t);
  // The row that stands for a device without switches is not needed when its covers or lights
  // stand for it.
  if (!saved.coverIds.empty() || !saved.lightIds.empty()) {
    std::erase_if(listed.channels, [](const ProjectChannel& channel) { return !channel.channel; });
  }
  return listed;
}

}  // namespace

std::vector<ProjectReport> listProjects(const project::ProjectFile& file,
                                        const i18n::Translate& t) {
  std::vector<ProjectReport> reports;
  for (const auto& project : file.projects) {
    ProjectReport report{project->id,    project->name,       project->id == file.activeProjectId,
                         project->rooms, project->categories, {}};
    for (const auto& saved : project->devices)
      report.devices.push_back(listDevice(saved, project, t));
    reports.push_back(std::move(report));
  }
  return reports;
}

}  // namespace velmora::cli
