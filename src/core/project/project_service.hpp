#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/device/discovered_device.hpp"
#include "core/loop/observable.hpp"
#include "core/loop/one_shot_value.hpp"
#include "core/loop/subscription.hpp"
#include "core/project/project_edits.hpp"
#include "core/project/project_file.hpp"
#include "core/project/removal.hpp"
#include "core/storage/storage_service.hpp"

namespace velmora::project {

// The key of the project data in the projects file.
inline constexpr std::string_view PROJECTS_KEY = "projects";

// Owns the project data while the program runs. Every operation changes the data at once in
// memory, publishes the new immutable value and starts a save of the whole value; none fails,
// and operations on the active project do nothing while no project is active.
//
// The stored data is read once, at construction. Changes made before that read has ended are
// shown at once and kept, and when the read ends they are made again on the stored data, so
// that neither the early change nor the stored projects are lost; nothing is saved before then.
// Lives on the core loop and must outlive the tasks it starts.
class ProjectService {
 public:
  using Value = std::shared_ptr<const ProjectFile>;

  ProjectService(boost::asio::any_io_executor executor, storage::StorageService& storage);
  ProjectService(const ProjectService&) = delete;
  ProjectService& operator=(const ProjectService&) = delete;

  // The current project data; a published value never changes.
  [[nodiscard]] const Value& data() const noexcept { return m_data.get(); }
  // Calls back with each new value. Not called with the current one.
  [[nodiscard]] loop::Subscription subscribe(std::function<void(const Value&)> callback);

  // False until the first change; never false again.
  [[nodiscard]] bool touched() const noexcept { return m_touched; }
  // Whether the first read of the stored data has ended, whatever its outcome.
  [[nodiscard]] bool isReady() const noexcept { return m_loaded; }
  // Completes when the first read of the stored data has ended; any number may wait.
  [[nodiscard]] boost::asio::awaitable<void> ready() const;

  [[nodiscard]] std::vector<std::shared_ptr<const Project>> projects() const;
  [[nodiscard]] std::optional<std::string> activeProjectId() const;
  // The first project with the active id, or null.
  [[nodiscard]] std::shared_ptr<const Project> activeProject() const;
  // The active project's devices; empty when none is active.
  [[nodiscard]] std::vector<SavedDevice> devices() const;
  [[nodiscard]] std::set<std::string, std::less<>> deviceMacs() const;

  // Adds a project under the trimmed name and makes it active; a blank name does nothing.
  void createProject(std::string_view name);
  // Makes that project active, or none when no project has the id (or it is none).
  void selectProject(const std::optional<std::string>& id);
  // Renames the active project to the trimmed name; a blank name does nothing.
  void renameProject(std::string_view name);
  void deleteProject(std::string_view id);
  // Saves the device in the active project, in its old place when it is there already.
  void addDevice(const device::DiscoveredDevice& device, device::ChannelIds channels);
  // Brings the active project's copy of the device up to date; saves only when it differs.
  // No channel list keeps the saved channel numbers.
  void syncDevice(const device::DiscoveredDevice& device,
                  std::optional<device::ChannelIds> channels);
  // Removes the device and the assignments of the device and its channels.
  void removeDevice(std::string_view mac);
  void addRoom(std::string_view name);
  void addCategory(std::string_view name);
  void removeRoom(std::string_view id);
  void removeCategory(std::string_view id);
  // The active project's assignment for the key, or none.
  [[nodiscard]] std::optional<Assignment> assignmentFor(std::string_view entityKey) const;
  void assign(std::string_view entityKey, const AssignmentChange& change);
  // Puts back what a removal took (see removal.hpp), saved as any change is.
  void restore(const Removal& removal);

 private:
  using FileChange = std::function<ProjectFile(const ProjectFile&)>;

  // The one road of every change: compute, publish, save.
  void apply(FileChange change);
  void updateActive(ProjectChange change);
  void addLabel(LabelList list, std::string_view name);
  void removeLabel(LabelList list, std::string_view id);
  void save(const Value& file);
  boost::asio::awaitable<void> load();

  storage::StorageService& m_storage;
  loop::Observable<ProjectFile> m_data{emptyProjectFile()};
  bool m_touched = false;
  bool m_loaded = false;
  loop::OneShotValue<bool> m_ready;
  // The changes made before the read ended, to be made again on the stored data.
  std::vector<FileChange> m_earlyChanges;
};

}  // namespace velmora::project
