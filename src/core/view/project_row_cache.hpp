#pragma once

#include <cstdint>
#include <map>
#include <memory>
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
#include "core/view/project_row.hpp"

namespace velmora::view {

// The active project's rows in their groups, kept between two states of the page and built
// again only where something changed: the rows of a device whose state changed, the groups when
// a device's rows came or went. A new project (any edit makes one), another language or another
// grouping builds everything again. A page of thousands of devices then costs, for one device's
// change, a comparison per device instead of a rebuild of every row. Lives on the core loop.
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

  [[nodiscard]] const ProjectRow& at(RowRef ref) const {
    return (*m_devices[ref.device].rows)[ref.row];
  }
  // The rows of a device: the same object for as long as none of them changed.
  [[nodiscard]] const std::shared_ptr<const std::vector<ProjectRow>>& rowsOfDevice(
      std::size_t device) const {
    return m_devices[device].rows;
  }
  [[nodiscard]] std::size_t deviceCount() const noexcept { return m_devices.size(); }

  // Every row, device after device in project order.
  [[nodiscard]] std::vector<ProjectRow> allRows() const;

 private:
  struct DeviceEntry {
    std::string mac;
    int occurrence = 0;
    device::DeviceState state;
    std::shared_ptr<const std::vector<ProjectRow>> rows;
  };

  void rebuildAll(const Sources& sources);
  // Builds the device's rows again when its state changed; true when its row ids changed.
  bool refreshDevice(std::size_t index, const device::DeviceStateMap& states,
                     const Sources& sources);
  // Brings the devices up to date whose state changed since the last update; true when rows
  // came or went.
  bool refreshChangedDevices(const Sources& sources);
  [[nodiscard]] std::shared_ptr<const std::vector<ProjectRow>> buildDeviceRows(
      const project::SavedDevice& saved, int occurrence, const device::DeviceState& state,
      const Sources& sources) const;
  void regroup(const Sources& sources);

  std::shared_ptr<const project::Project> m_project;
  i18n::Language m_language = i18n::Language::En;
  project::GroupMode m_mode = project::GroupMode::Room;
  std::vector<DeviceEntry> m_devices;
  // The places in m_devices of each MAC (a project may hold one twice).
  std::unordered_map<std::string, std::vector<std::size_t>> m_devicesByMac;
  // The state store's revision that the rows show.
  device::DeviceStateStore::Revision m_revision = 0;
  std::vector<Group> m_groups;
  std::uint64_t m_groupsVersion = 0;
};

}  // namespace velmora::view
