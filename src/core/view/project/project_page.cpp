/*
 * Carries out what the user does on the project page and passes it on to the project service, the
 * row actions and the refresh queue. Changes in device states, projects or sign-in come back
 * through the subscriptions and end in notify(), which asks for a new view state. Rows are kept in
 * a cache that updateRows() must bring up to date before it is read. Devices and projects are
 * removed on a confirmed second request, labels on the first, and each removal is recorded
 * beforehand so that undo() can restore it.
 */
#include "core/view/project/project_page.hpp"

#include <algorithm>
#include <utility>

#include "core/device/device_state.hpp"
#include "core/discovery/scan_settings.hpp"
#include "core/view/rows/build_rows.hpp"
#include "core/project/saved_device.hpp"
#include "core/view/field_limits.hpp"

namespace velmora::view {
namespace {

// As many refreshes at once as a scan of a local network has probes in flight: enough to read a
// large project quickly, few enough to stay far from the process's limit of open files.
constexpr std::size_t REFRESH_LIMIT = discovery::LOCAL_SCAN_SETTINGS.concurrency;

bool hasProject(const project::ProjectService& projects, std::string_view id) {
  const auto list = projects.projects();
  return std::any_of(list.begin(), list.end(),
                     [id](const auto& project) { return project->id == id; });
}

// Without a project no label exists, so the answer is false for every id.
bool hasLabel(const std::shared_ptr<const project::Project>& project, project::LabelList list,
              std::string_view id) {
  if (!project) {
    return false;
  }
  const auto& labels = list == project::LabelList::Rooms ? project->rooms : project->categories;
  return std::any_of(labels.begin(), labels.end(),
                     [id](const auto& label) { return label.id == id; });
}

}  // namespace

// The row actions and the refresh queue take m_executor, not the parameter, which has been moved
// from by then; m_executor must therefore be initialised before them.
ProjectPage::ProjectPage(boost::asio::any_io_executor executor, ProjectPageServices services,
                         std::function<void()> changed)
    : m_executor(std::move(executor)),
      m_services(services),
      m_changed(std::move(changed)),
      m_rowActions(m_executor,
                   {services.deviceStates, services.projects, services.signIn, services.announcer,
                    services.language},
                   [this](std::string_view rowId) -> std::optional<view::DeviceRow> {
                     // The row is looked up when an action needs it, so an id whose row has gone
                     // meanwhile yields nothing.
                     auto found = findRow(rowId);
                     return found ? std::optional(std::move(found->row)) : std::nullopt;
                   }),
      m_refreshQueue(m_executor, REFRESH_LIMIT,
                     [this](device::DiscoveredDevice device) {
                       return m_rowActions.refresh(std::move(device));
                     }),
      m_deleteGuard(services.clock),
      m_removeGuard(services.clock),
      m_labelGuard(services.clock),
      m_undo(services.clock, [this] { notify(); }),
      m_shownProjectId(m_services.projects.activeProjectId()) {
  m_statesSubscription = m_services.deviceStates.all().subscribe([this](const auto&) { notify(); });
  m_projectsSubscription =
      m_services.projects.subscribe([this](const auto&) { projectsChanged(); });
  m_signInSubscription = m_services.signIn.subscribe([this] {
    ++m_signInVersion;
    notify();
  });
  m_languageSubscription = m_services.language.subscribe([this](i18n::Language) { disarm(); });
  // Reads the devices already present at the start; m_requested remembers them, so later project
  // changes do not queue them again.
  readNewDevices();
}

ProjectPage::~ProjectPage() = default;

void ProjectPage::notify() { m_changed(); }

i18n::Translate ProjectPage::translator() const { return m_services.language.translator(); }

void ProjectPage::projectsChanged() {
  auto activeId = m_services.projects.activeProjectId();
  // Comparing with the remembered id tells a switch of project from a change within it. Drafts
  // survive the latter, for example when a device is added while a name is being typed.
  if (activeId != m_shownProjectId) {
    // What was typed for the rows or the name of one project must not land in another.
    m_renameDraft.reset();
    m_nameDrafts.clear();
    m_shownProjectId = std::move(activeId);
  }
  readNewDevices();
  notify();
}

void ProjectPage::readNewDevices() {
  for (const auto& saved : m_services.projects.devices()) {
    // insert() reports true only for a MAC not yet in the set, so a project change queues just the
    // newcomers.
    if (m_requested.insert(saved.mac).second) {
      m_refreshQueue.add(project::toDiscoveredDevice(saved));
    }
  }
}

boost::asio::awaitable<void> ProjectPage::refresh(device::DiscoveredDevice device) {
  return m_rowActions.refresh(std::move(device));
}

// Passes over m_requested on purpose of rereading: devices that were read before are queued again.
void ProjectPage::refreshAll() {
  for (const auto& saved : m_services.projects.devices()) {
    m_refreshQueue.add(project::toDiscoveredDevice(saved));
  }
}

std::optional<ProjectRow> ProjectPage::findRow(std::string_view rowId) const {
  // Through the rows' index by id; only the device that the id names is built, so that a command
  // on one row of a large project neither builds nor searches every row.
  updateRows();
  const auto position = m_rows.positionOf(rowId);
  if (!position) return std::nullopt;
  // The position leads to an entry of the display order, and at() turns that entry into the row.
  return m_rows.at(m_rows.order()[*position]);
}

void ProjectPage::retry(std::string_view rowId) { m_rowActions.retry(rowId); }

void ProjectPage::switchChannel(std::string_view rowId, device::SwitchAction action) {
  m_rowActions.switchChannel(rowId, action);
}

void ProjectPage::moveCover(std::string_view rowId, device::CoverAction action) {
  m_rowActions.moveCover(rowId, action);
}

void ProjectPage::setLevel(std::string_view rowId, int percent) { m_rowActions.setLevel(rowId, percent); }

void ProjectPage::assign(std::string_view rowId, const project::AssignmentChange& change) {
  // A room or category chosen in a list that was drawn before it was removed is not stored.
  const auto active = m_services.projects.activeProject();
  // Two layers of optional are checked: an unset outer one leaves the assignment out of the
  // change, and an empty inner one names no label. Only an actual id has to exist in the active
  // project.
  const auto names = [&active](project::LabelList list, const auto& member) {
    return !member || !*member || hasLabel(active, list, **member);
  };
  // One outdated id drops the whole change, including a valid choice in the other list.
  if (!names(project::LabelList::Rooms, change.roomId) ||
      !names(project::LabelList::Categories, change.categoryId)) {
    return;
  }
  if (const auto found = findRow(rowId)) {
    m_services.projects.assign(found->row.entityKey, change);
  }
}

void ProjectPage::requestRemove(std::string_view rowId, std::optional<PageTime> at) {
  const auto found = findRow(rowId);
  if (!found) {
    return;
  }
  // Refers into the local copy in found, so the MAC stays valid after the device has been removed
  // below.
  const auto& mac = found->row.device.mac;
  // The first request only arms the removal and the second carries it out. Asking for A and then
  // for B arms B alone, so A needs two requests again. A repeat that comes too soon removes
  // nothing and leaves the device armed.
  if (m_pendingRemove != mac) {
    m_pendingRemove = mac;
    m_removeGuard.mark(at);
  } else if (!m_removeGuard.tooSoon(at)) {
    m_pendingRemove.reset();
    // Must be taken before removeDevice(), while the data still holds the device that undo would
    // bring back.
    auto removal = project::deviceRemoval(*m_services.projects.data(), mac);
    m_services.projects.removeDevice(mac);
    // Read again should the device come back later.
    m_requested.erase(mac);
    if (removal) removed(std::move(*removal));
  }
  notify();
}

void ProjectPage::createProject() {
  // A text too long for its field stays in it, marked; nothing is made of it.
  if (!fitsField(m_newProjectName.value, MAX_NAME_LENGTH)) return notify();
  // The count shows whether a project was really created. If there were 2 before and there are 2
  // after, nothing is announced, although an active project may exist.
  const auto countBefore = m_services.projects.projects().size();
  m_services.projects.createProject(m_newProjectName.value);
  m_newProjectName.value.clear();
  if (const auto created = m_services.projects.activeProject();
      created && m_services.projects.projects().size() > countBefore) {
    m_services.announcer.announce(translator()("announce.projectCreated", {{"name", created->name}}));
  }
  notify();
}

void ProjectPage::selectProject(std::string_view id) {
  // An empty id is valid and means that no project is selected; an unknown one is ignored.
  if (!id.empty() && !hasProject(m_services.projects, id)) {
    return;
  }
  m_services.projects.selectProject(id.empty() ? std::nullopt
                                               : std::optional<std::string>(std::string(id)));
  // A confirmation begun before the switch must not be completed by a single request after it.
  m_pendingDelete.reset();
  m_pendingRemove.reset();
  notify();
}

void ProjectPage::requestDelete(std::string_view id, std::optional<PageTime> at) {
  if (!hasProject(m_services.projects, id)) {
    return;
  }
  // Same two steps as in requestRemove(), with the project id as the armed value and a guard of
  // its own.
  if (m_pendingDelete != id) {
    m_pendingDelete = std::string(id);
    m_deleteGuard.mark(at);
  } else if (!m_deleteGuard.tooSoon(at)) {
    m_pendingDelete.reset();
    auto removal = project::projectDeletion(*m_services.projects.data(), id);
    m_services.projects.deleteProject(id);
    if (removal) removed(std::move(*removal));
  }
  notify();
}

void ProjectPage::disarm() {
  // Notifies only if something was armed, so a call with nothing pending causes no new view state.
  if (m_pendingDelete || m_pendingRemove) {
    m_pendingDelete.reset();
    m_pendingRemove.reset();
    notify();
  }
}

void ProjectPage::renameProject(std::string_view name, std::int64_t seq) {
  // A name that is too long is kept as field text and never reaches the project service.
  if (!fitsField(name, MAX_NAME_LENGTH)) return setRenameText(std::string(name), seq);
  m_renameSeq = seq;
  m_renameDraft.reset();
  m_services.projects.renameProject(name);
  notify();
}

void ProjectPage::addRoom() {
  if (!fitsField(m_newRoomName.value, MAX_NAME_LENGTH)) return notify();
  m_services.projects.addRoom(m_newRoomName.value);
  m_newRoomName.value.clear();
  notify();
}

void ProjectPage::addCategory() {
  if (!fitsField(m_newCategoryName.value, MAX_NAME_LENGTH)) return notify();
  m_services.projects.addCategory(m_newCategoryName.value);
  m_newCategoryName.value.clear();
  notify();
}

void ProjectPage::removeRoom(std::string_view id, std::optional<PageTime> at) {
  removeLabel(project::LabelList::Rooms, id, at);
}

void ProjectPage::removeCategory(std::string_view id, std::optional<PageTime> at) {
  removeLabel(project::LabelList::Categories, id, at);
}

void ProjectPage::removeLabel(project::LabelList list, std::string_view id,
                              std::optional<PageTime> at) {
  // Labels go at the first request, so the guard works the other way round: it holds off the next
  // removal after a successful one. Both lists share it, so removing a room also delays removing a
  // category. An id that names no label does not mark it.
  if (m_labelGuard.tooSoon(at)) return;
  auto removal = project::labelRemoval(*m_services.projects.data(), list, id);
  if (!removal) return;
  m_labelGuard.mark(at);
  if (list == project::LabelList::Rooms) {
    m_services.projects.removeRoom(id);
  } else {
    m_services.projects.removeCategory(id);
  }
  removed(std::move(*removal));
  notify();
}

// The text is announced first because offer() takes the removal over by move.
void ProjectPage::removed(project::Removal removal) {
  m_services.announcer.announce(removalText(removal, translator()));
  m_undo.offer(std::move(removal));
}

void ProjectPage::undo() {
  // Taking the removal out of the offer gives nothing when no undo is available, and then nothing
  // is restored or announced.
  const auto removal = m_undo.take();
  if (!removal) return;
  m_services.projects.restore(*removal);
  m_services.announcer.announce(
      translator()("announce.undone", {{"what", removalText(*removal, translator())}}));
  notify();
}

void ProjectPage::setGroupMode(project::GroupMode mode) {
  m_groupMode = mode;
  notify();
}

void ProjectPage::showRows(RowWindow window) {
  // Reporting the same window again has no effect, which spares a new view state.
  if (window.first == m_window.first && window.count == m_window.count &&
      window.focusedRow == m_window.focusedRow) {
    return;
  }
  m_window = std::move(window);
  notify();
}

// Const although it refreshes m_rows, which is only a cache derived from the services and the
// group mode. findRow(), rows() and groups() call it first, since nothing else here brings the
// cache up to date.
void ProjectPage::updateRows() const {
  const auto t = translator();
  m_rows.update({.project = m_services.projects.activeProject(),
                 .states = m_services.deviceStates,
                 .language = m_services.language.language(),
                 .t = t,
                 .mode = m_groupMode});
}

std::vector<ProjectRow> ProjectPage::rows() const {
  updateRows();
  return m_rows.allRows();
}

std::vector<ProjectRowGroup> ProjectPage::groups() const {
  updateRows();
  std::vector<ProjectRowGroup> result;
  for (const auto& group : m_rows.groups()) {
    ProjectRowGroup withRows{group.key, group.title, {}};
    // A group in the cache holds references to rows; at() turns each into a full row for the
    // result.
    for (const auto ref : group.rows) withRows.items.push_back(m_rows.at(ref));
    result.push_back(std::move(withRows));
  }
  return result;
}

}  // namespace velmora::view
