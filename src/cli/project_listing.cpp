/*
 * Builds the project reports from the project file. Each saved device goes through view::buildRows
 * with callbacks that answer from the saved record alone, and the resulting rows, without the
 * meters, become its channels.
 */
#include "cli/project_listing.hpp"

#include <span>
#include <string>

#include "core/text/white_space.hpp"
#include "core/view/rows/build_rows.hpp"

namespace velmora::cli {
namespace {

ProjectDevice listDevice(const project::SavedDevice& saved,
                         const std::shared_ptr<const project::Project>& project,
                         const i18n::Translate& t) {
  view::RowContext context;
  // The callbacks ignore their argument because the rows are built for this one device. Two of
  // them hold saved by reference, so the context must not outlive this call.
  context.state = [](std::string_view) { return device::initialDeviceState(); };
  context.project = project;
  context.t = t;
  context.savedChannels = [&saved](std::string_view) { return saved.channels(); };
  context.vendorId = [&saved](std::string_view) { return saved.vendorId; };
  // Needs a name of its own, as the span below points at it while the rows are built.
  const device::DiscoveredDevice found = project::toDiscoveredDevice(saved);
  ProjectDevice listed{saved, {}};
  for (const auto& row : view::buildRows(std::span(&found, 1), context)) {
    // A meter is read, never changed, so it is nothing a command could name.
    if (row.meter) continue;
    const std::string_view name =
        row.assignment ? text::trimWhiteSpace(row.assignment->name) : std::string_view{};
    listed.channels.push_back(ProjectChannel{row.channelId, row.label, std::string(name),
                                             row.roomName, row.categoryName, row.channelKind});
  }
  return listed;
}

}  // namespace

std::vector<ProjectReport> listProjects(const project::ProjectFile& file,
                                        const i18n::Translate& t) {
  std::vector<ProjectReport> reports;
  for (const auto& project : file.projects) {
    // The values are positional and must follow the field order of ProjectReport; id and name
    // swapped would still compile.
    ProjectReport report{project->id,    project->name,       project->id == file.activeProjectId,
                         project->rooms, project->categories, {}};
    for (const auto& saved : project->devices)
      report.devices.push_back(listDevice(saved, project, t));
    reports.push_back(std::move(report));
  }
  return reports;
}

}  // namespace velmora::cli
