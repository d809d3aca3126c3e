/*
 * Holds the project data as one shared immutable value and replaces it whole on every change.
 * Public operations wrap their edit in a function from old file to new file and hand it to apply,
 * those on the active project by way of updateActive. Once the stored data is loaded, apply saves
 * and then publishes the result; before that it publishes and queues the function, and load runs
 * the queue again on the stored data. An edit may therefore run twice, so it must own copies of
 * its arguments and give the same result for the same input.
 */
#include "core/project/project_service.hpp"

#include <algorithm>
#include <utility>

#include "core/loop/spawn_detached.hpp"
#include "core/project/new_id.hpp"
#include "core/project/project_file_loader.hpp"
#include "core/project/project_file_writer.hpp"
#include "core/text/white_space.hpp"

namespace velmora::project {

ProjectService::ProjectService(boost::asio::any_io_executor executor,
                               storage::StorageService& storage)
    : m_storage(storage), m_ready(executor) {
  // Nobody waits for this task here. Until it ends the data starts from the empty file, and
  // ready() is the way to wait for it.
  loop::spawnDetached(executor, load());
}

loop::Subscription ProjectService::subscribe(std::function<void(const Value&)> callback) {
  return m_data.subscribe(std::move(callback));
}

boost::asio::awaitable<void> ProjectService::ready() const {
  if (m_loaded) co_return;
  const bool ignored = co_await m_ready.wait();
  (void)ignored;
}

std::vector<std::shared_ptr<const Project>> ProjectService::projects() const {
  // Copies the list of pointers only; the projects themselves are shared with the published value.
  return data()->projects;
}

std::optional<std::string> ProjectService::activeProjectId() const {
  return data()->activeProjectId;
}

std::shared_ptr<const Project> ProjectService::activeProject() const {
  return findActiveProject(*data());
}

std::vector<SavedDevice> ProjectService::devices() const {
  const auto active = activeProject();
  return active ? active->devices : std::vector<SavedDevice>{};
}

std::set<std::string, std::less<>> ProjectService::deviceMacs() const {
  std::set<std::string, std::less<>> macs;
  if (const auto active = activeProject()) {
    for (const SavedDevice& device : active->devices) macs.insert(device.mac);
  }
  return macs;
}

void ProjectService::createProject(std::string_view name) {
  const std::string_view trimmed = text::trimWhiteSpace(name);
  if (trimmed.empty()) return;
  // The id is made once, outside the change. If it were made inside, running the change again
  // after the load would give the project another id, and queued changes that name the first id
  // would no longer find it.
  Project project{.id = newId(), .name = std::string{trimmed}};
  apply([project = std::move(project)](const ProjectFile& file) {
    return withNewProject(file, project);
  });
}

void ProjectService::selectProject(const std::optional<std::string>& id) {
  apply([id](const ProjectFile& file) { return withActiveProjectId(file, id); });
}

void ProjectService::renameProject(std::string_view name) {
  const std::string_view trimmed = text::trimWhiteSpace(name);
  if (trimmed.empty()) return;
  // The name is copied into the change because the caller's view may be gone by the time a queued
  // change runs again.
  updateActive([name = std::string{trimmed}](const Project& project) {
    Project renamed = project;
    renamed.name = name;
    return renamed;
  });
}

void ProjectService::deleteProject(std::string_view id) {
  apply([id = std::string{id}](const ProjectFile& file) { return withoutProject(file, id); });
}

void ProjectService::addDevice(const device::DiscoveredDevice& device,
                               device::ChannelIds channels) {
  updateActive([saved = toSavedDevice(device, std::move(channels))](const Project& project) {
    return withDeviceSaved(project, saved);
  });
}

void ProjectService::syncDevice(const device::DiscoveredDevice& device,
                                std::optional<device::ChannelIds> channels) {
  // This share keeps the project alive, so the iterator found below stays valid while the copy is
  // made and compared.
  const auto active = activeProject();
  if (!active) return;
  const auto found = std::ranges::find_if(
      active->devices, [&device](const SavedDevice& saved) { return saved.mac == device.mac; });
  if (found == active->devices.end()) return;

  // Starting from the saved copy keeps what a discovered device does not overwrite here: the mac,
  // the vendorId and, when no channels are given, the channel numbers.
  SavedDevice updated = *found;
  updated.ip = device.ip;
  updated.model = device.model;
  updated.generation = device.generation;
  updated.name = device.name;
  updated.authEnabled = device.authEnabled;
  updated.firmware = device.firmware;
  if (channels) updated.setChannels(std::move(*channels));
  // Status reads end with a sync every time; only a real difference is worth a save.
  if (sameSavedDevice(*found, updated)) return;

  updateActive([updated = std::move(updated)](const Project& project) {
    return withDeviceReplaced(project, updated);
  });
}

void ProjectService::removeDevice(std::string_view mac) {
  updateActive(
      [mac = std::string{mac}](const Project& project) { return withoutDevice(project, mac); });
}

void ProjectService::addRoom(std::string_view name) { addLabel(LabelList::Rooms, name); }

void ProjectService::addCategory(std::string_view name) { addLabel(LabelList::Categories, name); }

void ProjectService::removeRoom(std::string_view id) { removeLabel(LabelList::Rooms, id); }

void ProjectService::removeCategory(std::string_view id) { removeLabel(LabelList::Categories, id); }

std::optional<Assignment> ProjectService::assignmentFor(std::string_view entityKey) const {
  const auto active = activeProject();
  if (!active) return std::nullopt;
  const auto found = active->assignments.find(entityKey);
  if (found == active->assignments.end()) return std::nullopt;
  return found->second;
}

void ProjectService::assign(std::string_view entityKey, const AssignmentChange& change) {
  updateActive([key = std::string{entityKey}, change](const Project& project) {
    return withAssignment(project, key, change);
  });
}

void ProjectService::restore(const Removal& removal) {
  apply([removal](const ProjectFile& file) { return withRemovalUndone(file, removal); });
}

void ProjectService::apply(FileChange change) {
  // The change runs before any member is touched, so one that throws leaves the data, the flags
  // and the queue as they were.
  Value next = std::make_shared<const ProjectFile>(change(*data()));
  m_touched = true;
  if (m_loaded) {
    // The save is queued before subscribers hear of the value: one of them may change the data
    // again, and its save must come after this one.
    save(next);
  } else {
    // Moved only now, after its use above. The order of the queue matters, since a later change
    // may build on an earlier one, such as a rename after a create.
    m_earlyChanges.push_back(std::move(change));
  }
  m_data.set(std::move(next));
}

void ProjectService::updateActive(ProjectChange change) {
  // Looks only at whether an id is set. A change turned away here is not queued either, so it will
  // not be made on the stored data when the load ends.
  if (!data()->activeProjectId) return;
  apply([change = std::move(change)](const ProjectFile& file) {
    return withActiveProjectChanged(file, change);
  });
}

void ProjectService::addLabel(LabelList list, std::string_view name) {
  const std::string_view trimmed = text::trimWhiteSpace(name);
  if (trimmed.empty()) return;
  // As with a new project, the label's id is fixed before the change is built, so a second run on
  // the stored data gives the same label.
  updateActive([list, label = Label{newId(), std::string{trimmed}}](const Project& project) {
    return withLabel(project, list, label);
  });
}

void ProjectService::removeLabel(LabelList list, std::string_view id) {
  updateActive([list, id = std::string{id}](const Project& project) {
    return withoutLabel(project, list, id);
  });
}

void ProjectService::save(const Value& file) {
  // The save shares the published value and writes the file straight from it.
  m_storage.startWrite(std::string{PROJECTS_KEY}, projectFileStoreValue(file),
                       std::string{storage::PROJECTS_FILE});
}

boost::asio::awaitable<void> ProjectService::load() {
  // Read as text and loaded record by record: a tree of a large file would take many times its
  // size.
  const std::shared_ptr<const std::string> stored =
      co_await m_storage.readText(std::string{PROJECTS_KEY}, std::string{storage::PROJECTS_FILE});
  // A null text gives the empty file with a clean outcome, so no copy is kept for it.
  LoadedProjectFile loaded = stored ? loadProjectFileText(*stored)
                                    : LoadedProjectFile{emptyProjectFile(), LoadOutcome::Clean};
  // This has to come before the save further down, which writes new content to the same file.
  if (loaded.outcome == LoadOutcome::Repaired) {
    m_storage.keepCopyNow(std::string{storage::PROJECTS_FILE});
  }

  ProjectFile value = std::move(loaded.file);
  // From here to the setting of m_loaded nothing suspends, so no operation on the loop can slip in
  // and leave a change in a queue that is not read again.
  const std::vector<FileChange> early = std::exchange(m_earlyChanges, {});
  // Each change works on the result of the one before. Two stored projects and one early
  // createProject give three projects, where keeping the early value alone would have lost the
  // stored two.
  for (const FileChange& change : early) value = change(value);

  // Must be set before the value is published: a subscriber that changes the data in its callback
  // would otherwise land in the queue and never be saved.
  m_loaded = true;
  auto published = std::make_shared<const ProjectFile>(std::move(value));
  // A load without early changes writes nothing, even when the file was repaired. The save goes
  // before publishing for the same reason as in apply.
  if (!early.empty()) save(published);
  m_data.set(std::move(published));
  // Comes last, so that those who wait on ready() find the loaded data in place.
  m_ready.set(true);
}

}  // namespace velmora::project
