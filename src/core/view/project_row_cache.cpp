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

const project::SavedDevice* firstSaved(const project::Project& project, std::string_view mac) {
  for (const auto& device : project.devices) {
    if (device.mac == mac) return &device;
  }
  return nullptr;
}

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
    if (!m_project) return;
    m_project.reset();
    m_devices.clear();
    m_rowsById.clear();
    m_groups.clear();
    ++m_groupsVersion;
    return;
  }
  if (sources.project != m_project || sources.language != m_language) {
    rebuildAll(sources);
    return;
  }
  bool rowsCameOrWent = false;
  for (std::size_t i = 0; i < m_devices.size(); ++i) {
    rowsCameOrWent |= refreshDevice(i, sources);
  }
  if (rowsCameOrWent || sources.mode != m_mode) regroup(sources);
}

void ProjectRowCache::rebuildAll(const Sources& sources) {
  m_project = sources.project;
  m_language = sources.language;
  m_devices.clear();
  m_rowsById.clear();
  std::map<std::string, int, std::less<>> seen;
  for (const auto& saved : m_project->devices) {
    DeviceEntry entry{saved.mac, ++seen[saved.mac], stateIn(sources.states, saved.mac), nullptr};
    entry.rows = buildDeviceRows(saved, entry.occurrence, entry.state, sources);
    m_devices.push_back(std::move(entry));
    indexRows(m_devices.size() - 1);
  }
  regroup(sources);
}

bool ProjectRowCache::refreshDevice(std::size_t index, const Sources& sources) {
  auto& entry = m_devices[index];
  const auto& state = stateIn(sources.states, entry.mac);
  if (state == entry.state) return false;
  entry.state = state;
  auto rows = buildDeviceRows(m_project->devices[index], entry.occurrence, state, sources);
  const bool idsChanged = !sameIds(*rows, *entry.rows);
  unindexRows(index);
  entry.rows = std::move(rows);
  indexRows(index);
  return idsChanged;
}

std::shared_ptr<const std::vector<ProjectRow>> ProjectRowCache::buildDeviceRows(
    const project::SavedDevice& saved, int occurrence, const device::DeviceState& state,
    const Sources& sources) const {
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

void ProjectRowCache::indexRows(std::size_t index) {
  for (const auto& row : *m_devices[index].rows) {
    m_rowsById.insert_or_assign(row.id, RowPlace{&row, index});
  }
}

void ProjectRowCache::unindexRows(std::size_t index) {
  for (const auto& row : *m_devices[index].rows) {
    const auto found = m_rowsById.find(row.id);
    if (found != m_rowsById.end() && found->second.device == index) m_rowsById.erase(found);
  }
}

void ProjectRowCache::regroup(const Sources& sources) {
  m_mode = sources.mode;
  std::vector<project::DeviceRow> plain;
  std::vector<const std::string*> ids;
  for (const auto& entry : m_devices) {
    for (const auto& row : *entry.rows) {
      plain.push_back(row.row);
      ids.push_back(&row.id);
    }
  }
  const auto unassigned = sources.t(m_mode == project::GroupMode::Room ? "group.unassignedRoom"
                                                                       : "group.unassignedCategory",
                                    {});
  m_groups.clear();
  for (auto& group : project::groupRowIndexes(plain, m_project.get(), m_mode, unassigned)) {
    Group shown{std::move(group.key), std::move(group.title), {}};
    shown.rowIds.reserve(group.indexes.size());
    for (const std::size_t index : group.indexes) shown.rowIds.push_back(*ids[index]);
    m_groups.push_back(std::move(shown));
  }
  ++m_groupsVersion;
}

const ProjectRow* ProjectRowCache::row(std::string_view id) const {
  const auto found = m_rowsById.find(id);
  return found == m_rowsById.end() ? nullptr : found->second.row;
}

std::shared_ptr<const std::vector<ProjectRow>> ProjectRowCache::rowsOfDevice(
    std::string_view id) const {
  const auto found = m_rowsById.find(id);
  return found == m_rowsById.end() ? nullptr : m_devices[found->second.device].rows;
}

std::vector<ProjectRow> ProjectRowCache::allRows() const {
  std::vector<ProjectRow> list;
  for (const auto& entry : m_devices) list.insert(list.end(), entry.rows->begin(), entry.rows->end());
  return list;
}

}  // namespace velmora::view
