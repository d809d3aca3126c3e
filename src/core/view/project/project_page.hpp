#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/device/device_state_store.hpp"
#include "core/device/discovered_device.hpp"
#include "core/device/switch_action.hpp"
#include "core/i18n/i18n_service.hpp"
#include "core/i18n/translate.hpp"
#include "core/loop/clock.hpp"
#include "core/loop/subscription.hpp"
#include "core/view/rows/device_row.hpp"
#include "core/project/group_rows.hpp"
#include "core/project/project_edits.hpp"
#include "core/project/project_service.hpp"
#include "core/bridge/command_table.hpp"
#include "core/bridge/view_state.hpp"
#include "core/view/announcer.hpp"
#include "core/view/click_guard.hpp"
#include "core/view/rows/device_row_actions.hpp"
#include "core/view/project/project_row.hpp"
#include "core/view/project/project_row_cache.hpp"
#include "core/view/project/row_window.hpp"
#include "core/view/rows/refresh_queue.hpp"
#include "core/view/sign_in/sign_in_forms.hpp"
#include "core/view/undo_offer.hpp"

namespace velmora::view {

// The services the project page reads and calls; all of them outlive the page.
struct ProjectPageServices {
  device::DeviceStateStore& deviceStates;
  project::ProjectService& projects;
  i18n::I18nService& language;
  SignInForms& signIn;
  Announcer& announcer;
  // Times the double-click guard and the undo offer.
  loop::Clock& clock;
};

// A text field's value with the sequence number of the page's last edit that the core applied.
// The page writes the field only when the echo answers its last edit, so a state built before
// the core saw an edit never overwrites what the user is typing.
struct TextField {
  std::string value;
  std::int64_t seq = 0;

  friend bool operator==(const TextField&, const TextField&) = default;
};

// The project page: choosing, creating, renaming and deleting projects, the active project's
// rooms and categories, and its devices as rows grouped by room, by category or not at all,
// each with its own name, room and category. Every device of the active project has its status
// read once, when the page first sees it, and again on demand. The page stores nothing itself:
// every change goes through the ProjectService. Lives on the core loop.
class ProjectPage {
 public:
  // changed is called after every change of what the page shows.
  ProjectPage(boost::asio::any_io_executor executor, ProjectPageServices services,
              std::function<void()> changed);
  ProjectPage(const ProjectPage&) = delete;
  ProjectPage& operator=(const ProjectPage&) = delete;
  ~ProjectPage();

  // Reads the device's status (with its stored password, looked up first when the device is
  // protected) and then brings the active project's copy of it up to date.
  [[nodiscard]] boost::asio::awaitable<void> refresh(device::DiscoveredDevice device);
  // Queues a refresh of every device of the active project, without waiting for any. The page's
  // own refreshes run at most as many at once as the range scanner's probes.
  void refreshAll();
  // Row operations, by row id; an id that names no row of the current list is ignored.
  void retry(std::string_view rowId);
  void switchChannel(std::string_view rowId, device::SwitchAction action);
  void moveCover(std::string_view rowId, device::CoverAction action);
  void setLevel(std::string_view rowId, int percent);
  void assign(std::string_view rowId, const project::AssignmentChange& change);
  // The first click on a row's remove button marks its device, the second removes it; a second
  // click within CONFIRM_GUARD of the first is half of a double-click and ignored.
  // `at` is the click's time on the page's clock, when known (see ClickGuard).
  void requestRemove(std::string_view rowId, std::optional<PageTime> at = std::nullopt);

  // Creates a project named by the new-project field and empties the field.
  void createProject();
  // Makes the project active, or none for ""; clears both pending confirmations.
  void selectProject(std::string_view id);
  // The first click marks the project, the second deletes it (not within CONFIRM_GUARD of the
  // first). An unknown id is ignored.
  void requestDelete(std::string_view id, std::optional<PageTime> at = std::nullopt);
  // Forgets a first click on a delete or remove button: the user pressed Escape, left the page
  // or changed the language, and a later click must not delete what the first one marked.
  void disarm();
  // Renames the active project; the rename field shows the project's name again.
  void renameProject(std::string_view name, std::int64_t seq);
  // Adds a room or category named by its field and empties the field.
  void addRoom();
  void addCategory();
  // Remove a label at once, unless another label was removed within CONFIRM_GUARD: the second
  // click of a double-click lands on the chip that moved under the pointer.
  void removeRoom(std::string_view id, std::optional<PageTime> at = std::nullopt);
  void removeCategory(std::string_view id, std::optional<PageTime> at = std::nullopt);
  // Puts back what the latest removal took, while it is offered (UNDO_TIME).
  void undo();
  void setGroupMode(project::GroupMode mode);
  // The rows the page has in and near view, and the row that holds the focus: in a long list
  // only these travel with their contents.
  void showRows(RowWindow window);

  // The text fields as typed, with the sequence number of the edit.
  void setNewProjectName(std::string value, std::int64_t seq);
  void setNewRoomName(std::string value, std::int64_t seq);
  void setNewCategoryName(std::string value, std::int64_t seq);
  // Text typed into the rename field or a row's name field and not yet applied.
  void setRenameText(std::string value, std::int64_t seq);
  void setNameText(std::string_view rowId, std::string value, std::int64_t seq);
  // Applies a row's name field.
  void assignName(std::string_view rowId, std::string name, std::int64_t seq);

  [[nodiscard]] const TextField& newProjectName() const noexcept { return m_newProjectName; }
  [[nodiscard]] const TextField& newRoomName() const noexcept { return m_newRoomName; }
  [[nodiscard]] const TextField& newCategoryName() const noexcept { return m_newCategoryName; }
  [[nodiscard]] const std::optional<std::string>& pendingDelete() const noexcept {
    return m_pendingDelete;
  }
  [[nodiscard]] const std::optional<std::string>& pendingRemove() const noexcept {
    return m_pendingRemove;
  }
  [[nodiscard]] const UndoOffer& undoOffer() const noexcept { return m_undo; }
  [[nodiscard]] project::GroupMode groupMode() const noexcept { return m_groupMode; }
  [[nodiscard]] const std::set<std::string, std::less<>>& requested() const noexcept {
    return m_requested;
  }
  // The rename field: the typed text not yet applied, else the active project's name.
  [[nodiscard]] TextField renameField() const;
  // A row's name field: the typed text not yet applied, else the assignment's name.
  [[nodiscard]] TextField nameField(const ProjectRow& row) const;

  [[nodiscard]] std::vector<ProjectRow> rows() const;
  [[nodiscard]] std::vector<ProjectRowGroup> groups() const;

  // The view state as the page renders it.
  [[nodiscard]] nlohmann::json state() const;
  // The same as it travels: rows by id, each built again only when what it shows changed.
  [[nodiscard]] bridge::ViewState viewState() const;

  // Adds the project.* commands.
  void registerCommands(bridge::CommandTable& table);

 private:
  // Everything a row's state is made of; a row whose inputs are unchanged keeps its text. The
  // rows of its device stand for the row itself: they are a new object whenever one changed.
  struct RowInputs {
    std::shared_ptr<const std::vector<ProjectRow>> deviceRows;
    std::uint64_t signInVersion = 0;
    bool firstOfDevice = false;
    TextField name;
    bool confirmingRemove = false;

    friend bool operator==(const RowInputs&, const RowInputs&) = default;
  };
  struct CachedRow {
    RowInputs inputs;
    bridge::RowText text;
  };
  // By the row's place: device, then row of the device.
  using RowCache = std::vector<std::vector<CachedRow>>;

  // The row's text: the cached one when its inputs are unchanged, else built now and cached.
  [[nodiscard]] bridge::RowText rowText(ProjectRowCache::RowRef ref, RowInputs inputs,
                                        const i18n::Translate& t) const;
  // Brings the cached rows up to date with the project, the device states and the language.
  void updateRows() const;
  // The rows that the page shows or is about to show, into `view`.
  void addRows(bridge::ViewState& view, const i18n::Translate& t) const;
  // Forgets the rows and texts of the devices that were in view before and are not now.
  void releaseRowsOutOfView(std::vector<std::uint32_t> shownDevices) const;
  // The groups as the head lists them, kept while the groups are unchanged.
  [[nodiscard]] std::shared_ptr<const nlohmann::json> groupsState() const;
  [[nodiscard]] i18n::Translate translator() const;
  [[nodiscard]] std::optional<ProjectRow> findRow(std::string_view rowId) const;
  // Reads each device of the active project that the page has not asked for yet.
  void readNewDevices();
  void projectsChanged();
  void notify();
  void removeLabel(project::LabelList list, std::string_view id, std::optional<PageTime> at);
  // Offers the removal for undoing and says what was removed.
  void removed(project::Removal removal);

  boost::asio::any_io_executor m_executor;
  ProjectPageServices m_services;
  std::function<void()> m_changed;
  DeviceRowActions m_rowActions;
  RefreshQueue m_refreshQueue;

  TextField m_newProjectName;
  TextField m_newRoomName;
  TextField m_newCategoryName;
  std::optional<std::string> m_pendingDelete;
  std::optional<std::string> m_pendingRemove;
  ClickGuard m_deleteGuard;
  ClickGuard m_removeGuard;
  ClickGuard m_labelGuard;
  UndoOffer m_undo;
  project::GroupMode m_groupMode = project::GroupMode::Room;
  std::set<std::string, std::less<>> m_requested;

  // Typed text of the fields that apply on change. A draft belongs to the project that was
  // active when it was typed; choosing another project drops the drafts. The sequence numbers
  // stay, since the page keeps counting per field.
  std::optional<std::string> m_renameDraft;
  std::int64_t m_renameSeq = 0;
  std::map<std::string, std::string, std::less<>> m_nameDrafts;
  std::map<std::string, std::int64_t, std::less<>> m_nameSeqs;
  std::optional<std::string> m_shownProjectId;

  // The texts of the rows of the last state built.
  mutable RowCache m_rowCache;
  mutable ProjectRowCache m_rows;
  // The rows the page has in view, as it last said.
  RowWindow m_window;
  // The devices whose rows the last state sent, ascending.
  mutable std::vector<std::uint32_t> m_builtDevices;
  mutable std::shared_ptr<const nlohmann::json> m_groupsState;
  mutable std::uint64_t m_groupsStateVersion = 0;
  // Counts the changes of the sign-in forms and known passwords, which every row's sign-in part
  // may show.
  std::uint64_t m_signInVersion = 0;

  loop::Subscription m_statesSubscription;
  loop::Subscription m_projectsSubscription;
  loop::Subscription m_signInSubscription;
  loop::Subscription m_languageSubscription;
};

}  // namespace velmora::view
