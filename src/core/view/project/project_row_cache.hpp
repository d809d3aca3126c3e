#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/device/device_state.hpp"
#include "core/device/device_state_store.hpp"
#include "core/i18n/language.hpp"
#include "core/i18n/translate.hpp"
#include "core/project/group_rows.hpp"
#include "core/project/project.hpp"
#include "core/view/project/project_row.hpp"

namespace velmora::view {

// The active project's rows in their groups, kept between two states of the page and built
// again only where something changed: the rows of a device whose state changed, the groups when
// a device's rows came or went. A new project (any edit makes one), another language or another
// grouping builds everything again. A page of thousands of devices then costs, for one device's
// change, a comparison per device instead of a rebuild of every row.
//
// What every row needs for its place (its id and entity key) is kept for all rows; the rows
// themselves, with their texts, only for the devices that are asked for (the rows in view of a
// long page) until they are released, so that a project of tens of thousands of devices costs
// little more than its file. Lives on the core loop.
class ProjectRowCache {
 public:
  // Where a row sits: the how-many-th device of the project, the how-many-th row of that device.
  struct RowRef {
    std::uint32_t device;
    std::uint32_t row;
  };
  // A group as its rows in the order shown.
  struct Group {
    std::string key;
    std::string title;
    std::vector<RowRef> rows;
  };

  // What the rows are made of.
  struct Sources {
    std::shared_ptr<const project::Project> project;  // the active project; none clears
    const device::DeviceStateStore& states;
    i18n::Language language;
    const i18n::Translate& t;
    project::GroupMode mode;
  };

  // Brings the rows and groups up to date with `sources`.
  void update(const Sources& sources);

  [[nodiscard]] const std::vector<Group>& groups() const noexcept { return m_groups; }
  // Changes whenever the groups do, so that what is made of them can be kept as well.
  [[nodiscard]] std::uint64_t groupsVersion() const noexcept { return m_groupsVersion; }

  // Every row in the order shown, group after group.
  [[nodiscard]] const std::vector<RowRef>& order() const noexcept { return m_order; }
  // The place in order() of the row with this id, if the page has one.
  [[nodiscard]] std::optional<std::size_t> positionOf(std::string_view rowId) const;
  // The place in order() of the first row of a device that is shown: the row that carries the
  // device's sign-in.
  [[nodiscard]] std::size_t firstPositionOf(std::uint32_t device) const {
    return m_firstPosition[device];
  }

  // A row's id and entity key, known without building the row.
  [[nodiscard]] const std::string& idAt(RowRef ref) const {
    return (*m_devices[ref.device].keys)[ref.row].id;
  }
  // The row itself, built when first asked for.
  [[nodiscard]] const ProjectRow& at(RowRef ref) const { return (*rowsOfDevice(ref.device))[ref.row]; }
  // The rows of a device, built when first asked for: the same object for as long as none of
  // them changed and they were not released.
  [[nodiscard]] const std::shared_ptr<const std::vector<ProjectRow>>& rowsOfDevice(
      std::size_t device) const;
  // Forgets the built rows of a device that is out of view; they are built again when asked for.
  void release(std::size_t device) const { m_devices[device].rows.reset(); }
  [[nodiscard]] std::size_t deviceCount() const noexcept { return m_devices.size(); }

  // Every row, device after device in project order.
  [[nodiscard]] std::vector<ProjectRow> allRows() const;

 private:
  struct RowKey {
    std::string id;
    std::string entityKey;

    friend bool operator==(const RowKey&, const RowKey&) = default;
  };
  struct DeviceEntry {
    std::string mac;
    int occurrence = 0;
    // The device's first record in the project, which its rows take their channels from.
    std::size_t firstRecord = 0;
    device::DeviceState state;
    std::shared_ptr<const std::vector<RowKey>> keys;
    mutable std::shared_ptr<const std::vector<ProjectRow>> rows;
  };

  void rebuildAll(const Sources& sources);
  // Takes the device's new state, if it changed; true when its row ids changed.
  bool refreshDevice(std::size_t index, const device::DeviceStateMap& states);
  // Brings the devices up to date whose state changed since the last update; true when rows
  // came or went.
  bool refreshChangedDevices(const Sources& sources);
  [[nodiscard]] std::vector<ProjectRow> buildDeviceRows(const DeviceEntry& entry,
                                                        std::size_t index) const;
  [[nodiscard]] std::shared_ptr<const std::vector<RowKey>> keysOf(const DeviceEntry& entry,
                                                                  std::size_t index) const;
  void regroup(const Sources& sources);
  // Numbers the rows' places in the order shown, by id and by device.
  void indexPositions();

  std::shared_ptr<const project::Project> m_project;
  i18n::Language m_language = i18n::Language::En;
  i18n::Translate m_t;
  project::GroupMode m_mode = project::GroupMode::Room;
  std::vector<DeviceEntry> m_devices;
  // The places in m_devices of each MAC (a project may hold one twice).
  std::unordered_map<std::string, std::vector<std::size_t>> m_devicesByMac;
  // The state store's revision that the rows show.
  device::DeviceStateStore::Revision m_revision = 0;
  std::vector<Group> m_groups;
  std::uint64_t m_groupsVersion = 0;
  std::vector<RowRef> m_order;
  std::unordered_map<std::string_view, std::size_t> m_positionById;
  std::vector<std::size_t> m_firstPosition;
};

}  // namespace velmora::view
