/*
 * Holds the built rows of every device and sorts references to them into groups. update() compares
 * what it is given with what it holds: another project or language rebuilds all rows, a changed
 * device state only that device's, and another mode just the groups. Groups store a device index
 * and a row index instead of rows, so they stay valid while a device's row ids and their order are
 * the same.
 */
#include "core/view/project_row_cache.hpp"

#include <utility>

#include "core/project/build_rows.hpp"
#include "core/project/saved_device.hpp"

namespace velmora::view {
namespace {

const device::DeviceState& stateIn(const device::DeviceStateMap& states, std::string_view mac) {
  static const device::DeviceState INITIAL = device::initialDeviceState();
  const auto found = states.find(mac);
  return found == states.end() ? INITIAL : found->second;
}

// Returns the earliest record of a MAC, which matters when the project holds it twice.
const project::SavedDevice* firstSaved(const project::Project& project, std::string_view mac) {
  for (const auto& device : project.devices) {
    if (device.mac == mac) return &device;
  }
  return nullptr;
}

// Order counts too: the same ids in another order are a difference, because groups refer to rows
// by index.
bool sameIds(const std::vector<ProjectRow>& a, const std::vector<ProjectRow>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id) return false;
  }
  return true;
}

}  // namespace

void ProjectRowCache::update(const Sources& sources) {
  if (!sources.project) {
    // Already empty, so the version stays and nothing derived from the groups has to be made
    // again.
    if (!m_project) return;
    m_project.reset();
    m_devices.clear();
    m_devicesByMac.clear();
    m_groups.clear();
    ++m_groupsVersion;
    return;
  }
  if (sources.project != m_project || sources.language != m_language) {
    rebuildAll(sources);
    return;
  }
  const bool rowsCameOrWent = refreshChangedDevices(sources);
  if (rowsCameOrWent || sources.mode != m_mode) regroup(sources);
}

bool ProjectRowCache::refreshChangedDevices(const Sources& sources) {
  // The changes are asked for with the revision of the last update, which the next line then moves
  // on; swapping the two would lose them.
  const auto changed = sources.states.changedSince(m_revision);
  m_revision = sources.states.revision();
  const auto& states = sources.states.current();
  bool rowsCameOrWent = false;
  // No list of changes means that any device may differ, so all are compared. The |= keeps
  // refreshing after the first true, where || would stop.
  if (!changed) {
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
      rowsCameOrWent |= refreshDevice(i, states, sources);
    }
    return rowsCameOrWent;
  }
  for (const auto& mac : *changed) {
    const auto found = m_devicesByMac.find(mac);
    // The store may report devices that aren't in this project.
    if (found == m_devicesByMac.end()) continue;
    for (const auto index : found->second) rowsCameOrWent |= refreshDevice(index, states, sources);
  }
  return rowsCameOrWent;
}

void ProjectRowCache::rebuildAll(const Sources& sources) {
  // Set before the loop, because buildDeviceRows() looks up the first record in m_project.
  m_project = sources.project;
  m_language = sources.language;
  m_devices.clear();
  m_devicesByMac.clear();
  m_revision = sources.states.revision();
  const auto& states = sources.states.current();
  for (const auto& saved : m_project->devices) {
    auto& places = m_devicesByMac[saved.mac];
    places.push_back(m_devices.size());
    // The size is read after the push, so occurrences count from 1: the second record of a MAC
    // gets 2, and its row ids start with "2/".
    DeviceEntry entry{saved.mac, static_cast<int>(places.size()), stateIn(states, saved.mac),
                      nullptr};
    entry.rows = buildDeviceRows(saved, entry.occurrence, entry.state, sources);
    m_devices.push_back(std::move(entry));
  }
  regroup(sources);
}

bool ProjectRowCache::refreshDevice(std::size_t index, const device::DeviceStateMap& states,
                                    const Sources& sources) {
  auto& entry = m_devices[index];
  const auto& state = stateIn(states, entry.mac);
  if (state == entry.state) return false;
  entry.state = state;
  auto rows = buildDeviceRows(m_project->devices[index], entry.occurrence, state, sources);
  // Compared before the old rows are replaced. The new rows are kept even if the ids match, since
  // their content may differ; only changed ids call for a regroup.
  const bool idsChanged = !sameIds(*rows, *entry.rows);
  entry.rows = std::move(rows);
  return idsChanged;
}

std::shared_ptr<const std::vector<ProjectRow>> ProjectRowCache::buildDeviceRows(
    const project::SavedDevice& saved, int occurrence, const device::DeviceState& state,
    const Sources& sources) const {
  // Can't be null here: `saved` is itself a record of m_project, so the search finds it or an
  // earlier one with the same MAC. Channels and vendor id then agree between repeated records.
  const auto* first = firstSaved(*m_project, saved.mac);
  project::RowContext context;
  context.state = [&state](std::string_view) { return state; };
  context.project = m_project;
  context.t = sources.t;
  context.saved = [](std::string_view) { return true; };
  context.savedChannels = [first](std::string_view) { return first->channelIds; };
  context.vendorId = [first](std::string_view) { return first->vendorId; };
  const auto discovered = project::toDiscoveredDevice(saved);
  auto rows = std::make_shared<std::vector<ProjectRow>>();
  for (auto& row : project::buildRows({&discovered, 1}, context)) {
    auto id = rowIdOf(occurrence, row.entityKey);
    rows->push_back(ProjectRow{std::move(id), std::move(row)});
  }
  return rows;
}

void ProjectRowCache::regroup(const Sources& sources) {
  m_mode = sources.mode;
  std::vector<project::DeviceRow> plain;
  std::vector<RowRef> refs;
  for (std::uint32_t device = 0; device < m_devices.size(); ++device) {
    const auto& rows = *m_devices[device].rows;
    for (std::uint32_t row = 0; row < rows.size(); ++row) {
      // `plain` and `refs` grow together, so that a position in one is the same row in the other.
      // If device 0 has one row and device 1 has two, position 2 is {1, 1}.
      plain.push_back(rows[row].row);
      refs.push_back({device, row});
    }
  }
  // Every mode other than Room gets the category text, None included.
  const auto unassigned = m_mode == project::GroupMode::Room
                              ? sources.t("group.unassignedRoom", {})
                              : sources.t("group.unassignedCategory", {});
  m_groups.clear();
  for (auto& group : project::groupRowIndexes(plain, m_project.get(), m_mode, unassigned)) {
    Group shown{std::move(group.key), std::move(group.title), {}};
    shown.rows.reserve(group.indexes.size());
    for (const std::size_t index : group.indexes) shown.rows.push_back(refs[index]);
    m_groups.push_back(std::move(shown));
  }
  // Goes up on each regroup, even if the groups come out the same.
  ++m_groupsVersion;
}

// Copies the rows in project order, regardless of the grouping.
std::vector<ProjectRow> ProjectRowCache::allRows() const {
  std::vector<ProjectRow> list;
  for (const auto& entry : m_devices)
    list.insert(list.end(), entry.rows->begin(), entry.rows->end());
  return list;
}

}  // namespace velmora::view
