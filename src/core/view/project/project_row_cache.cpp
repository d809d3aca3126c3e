/*
 * Keeps a project's rows and groups in step with the device states, doing only the work a change
 * calls for. update() is the entry: it clears, rebuilds, or refreshes the changed devices and then
 * regroups if their keys or the mode differ. Row keys are worked out at once, full rows on first
 * use in rowsOfDevice(). m_devices runs parallel to the project's device list, so one index serves
 * both.
 */
#include "core/view/project/project_row_cache.hpp"

#include <utility>

#include "core/view/rows/build_rows.hpp"
#include "core/project/saved_device.hpp"

namespace velmora::view {
namespace {

// A MAC the map doesn't hold counts as being in the initial state. INITIAL is static because a
// reference to it leaves the function.
const device::DeviceState& stateIn(const device::DeviceStateMap& states, std::string_view mac) {
  static const device::DeviceState INITIAL = device::initialDeviceState();
  const auto found = states.find(mac);
  return found == states.end() ? INITIAL : found->second;
}

}  // namespace

void ProjectRowCache::update(const Sources& sources) {
  if (!sources.project) {
    if (!m_project) return;
    m_project.reset();
    m_devices.clear();
    m_devicesByMac.clear();
    m_groups.clear();
    m_order.clear();
    m_positionById.clear();
    m_firstPosition.clear();
    ++m_groupsVersion;
    return;
  }
  // Kept as a member because rows are also built after update() has returned. It must be set
  // before the calls below, which already build rows to get their keys.
  m_t = sources.t;
  if (sources.project != m_project || sources.language != m_language) {
    rebuildAll(sources);
    return;
  }
  const bool rowsCameOrWent = refreshChangedDevices(sources);
  if (rowsCameOrWent || sources.mode != m_mode) regroup(sources);
}

bool ProjectRowCache::refreshChangedDevices(const Sources& sources) {
  // The old revision has to be used before the next line replaces it, or the changes in between
  // would be missed.
  const auto changed = sources.states.changedSince(m_revision);
  m_revision = sources.states.revision();
  const auto& states = sources.states.current();
  bool rowsCameOrWent = false;
  // Without a list of changes, every device is compared. Unlike ||, |= runs its right side even
  // when the flag is already true, so no device is skipped.
  if (!changed) {
    for (std::size_t i = 0; i < m_devices.size(); ++i) rowsCameOrWent |= refreshDevice(i, states);
    return rowsCameOrWent;
  }
  for (const auto& mac : *changed) {
    const auto found = m_devicesByMac.find(mac);
    if (found == m_devicesByMac.end()) continue;
    for (const auto index : found->second) rowsCameOrWent |= refreshDevice(index, states);
  }
  return rowsCameOrWent;
}

void ProjectRowCache::rebuildAll(const Sources& sources) {
  m_project = sources.project;
  m_language = sources.language;
  m_devices.clear();
  m_devicesByMac.clear();
  m_revision = sources.states.revision();
  const auto& states = sources.states.current();
  m_devices.reserve(m_project->devices.size());
  for (const auto& saved : m_project->devices) {
    auto& places = m_devicesByMac[saved.mac];
    places.push_back(m_devices.size());
    // For the MACs A, B, A the third record finds places {0, 2}: occurrence 2, first record 0, and
    // ids that start with "2/".
    DeviceEntry entry{saved.mac, static_cast<int>(places.size()), places.front(),
                      stateIn(states, saved.mac), nullptr, nullptr};
    entry.keys = keysOf(entry, m_devices.size());
    m_devices.push_back(std::move(entry));
  }
  regroup(sources);
}

bool ProjectRowCache::refreshDevice(std::size_t index, const device::DeviceStateMap& states) {
  auto& entry = m_devices[index];
  const auto& state = stateIn(states, entry.mac);
  if (state == entry.state) return false;
  entry.state = state;
  entry.rows.reset();
  auto keys = keysOf(entry, index);
  // Equal keys keep the old object, because m_positionById holds views of its strings. New keys
  // make those views invalid, so a true result must lead to regroup() before any lookup.
  if (*keys == *entry.keys) return false;
  entry.keys = std::move(keys);
  return true;
}

std::vector<ProjectRow> ProjectRowCache::buildDeviceRows(const DeviceEntry& entry,
                                                         std::size_t index) const {
  // Channels and vendor id come from the first record of the MAC, the discovered device from the
  // record at `index`. The lambdas can ignore their argument because buildRows() gets just one
  // device.
  const auto& first = m_project->devices[entry.firstRecord];
  view::RowContext context;
  context.state = [&entry](std::string_view) { return entry.state; };
  context.project = m_project;
  context.t = m_t;
  context.saved = [](std::string_view) { return true; };
  context.savedChannels = [&first](std::string_view) { return first.channels(); };
  context.vendorId = [&first](std::string_view) { return first.vendorId; };
  const auto discovered = project::toDiscoveredDevice(m_project->devices[index]);
  std::vector<ProjectRow> rows;
  for (auto& row : view::buildRows({&discovered, 1}, context)) {
    auto id = rowIdOf(entry.occurrence, row.entityKey);
    rows.push_back(ProjectRow{std::move(id), std::move(row)});
  }
  return rows;
}

std::shared_ptr<const std::vector<ProjectRowCache::RowKey>> ProjectRowCache::keysOf(
    const DeviceEntry& entry, std::size_t index) const {
  auto keys = std::make_shared<std::vector<RowKey>>();
  for (auto& row : buildDeviceRows(entry, index)) {
    keys->push_back({std::move(row.id), std::move(row.row.entityKey)});
  }
  return keys;
}

const std::shared_ptr<const std::vector<ProjectRow>>& ProjectRowCache::rowsOfDevice(
    std::size_t device) const {
  auto& entry = m_devices[device];
  // The returned reference is to the entry's own pointer, which release() or a changed state
  // resets. A caller that needs the rows for longer copies the shared_ptr.
  if (!entry.rows) {
    entry.rows = std::make_shared<const std::vector<ProjectRow>>(buildDeviceRows(entry, device));
  }
  return entry.rows;
}

std::optional<std::size_t> ProjectRowCache::positionOf(std::string_view rowId) const {
  const auto found = m_positionById.find(rowId);
  return found == m_positionById.end() ? std::nullopt : std::optional(found->second);
}

void ProjectRowCache::regroup(const Sources& sources) {
  m_mode = sources.mode;
  std::vector<std::string_view> entityKeys;
  std::vector<RowRef> refs;
  // Both lists run in step, so an index from the grouping leads back to its row: with two rows on
  // device 0 and one on device 1, index 2 is {1, 0}.
  for (std::uint32_t device = 0; device < m_devices.size(); ++device) {
    const auto& keys = *m_devices[device].keys;
    for (std::uint32_t row = 0; row < keys.size(); ++row) {
      entityKeys.push_back(keys[row].entityKey);
      refs.push_back({device, row});
    }
  }
  const auto unassigned = m_mode == project::GroupMode::Room
                              ? sources.t("group.unassignedRoom", {})
                              : sources.t("group.unassignedCategory", {});
  m_groups.clear();
  m_order.clear();
  m_order.reserve(refs.size());
  for (auto& group : project::groupRowIndexes(entityKeys, m_project.get(), m_mode, unassigned)) {
    Group shown{std::move(group.key), std::move(group.title), {}};
    shown.rows.reserve(group.indexes.size());
    for (const std::size_t index : group.indexes) shown.rows.push_back(refs[index]);
    m_order.insert(m_order.end(), shown.rows.begin(), shown.rows.end());
    m_groups.push_back(std::move(shown));
  }
  indexPositions();
  ++m_groupsVersion;
}

void ProjectRowCache::indexPositions() {
  m_positionById.clear();
  m_positionById.reserve(m_order.size());
  constexpr auto NONE = static_cast<std::size_t>(-1);
  m_firstPosition.assign(m_devices.size(), NONE);
  for (std::size_t position = 0; position < m_order.size(); ++position) {
    const auto ref = m_order[position];
    m_positionById.emplace(idAt(ref), position);
    // Positions rise, so the first one met is the lowest. A device without a row in m_order keeps
    // NONE.
    if (m_firstPosition[ref.device] == NONE) m_firstPosition[ref.device] = position;
  }
}

// Builds the rows of devices that have none yet, and they stay cached until released.
std::vector<ProjectRow> ProjectRowCache::allRows() const {
  std::vector<ProjectRow> list;
  for (std::size_t device = 0; device < m_devices.size(); ++device) {
    const auto& rows = *rowsOfDevice(device);
    list.insert(list.end(), rows.begin(), rows.end());
  }
  return list;
}

}  // namespace velmora::view
