#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
  // A group as ids of rows in the order shown.
  struct Group {
    std::string key;
    std::string title;
    std::vector<std::string> rowIds;
  };

  // What the rows are made of.
  struct Sources {
    std::shared_ptr<const project::Project> project;  // the active project; none clears
    const device::DeviceStateMap& states;
    i18n::Language language;
    const i18n::Translate& t;
    project::GroupMode mode;
  };

  // Brings the rows and groups up to date with `sources`.
  void update(const Sources& sources);

  [[nodiscard]] const std::vector<Group>& groups() const noexcept { return m_groups; }
  // Changes whenever the groups do, so that what is made of them can be kept as well.
  [[nodiscard]] std::uint64_t groupsVersion() const noexcept { return m_groupsVersion; }

  // The row with this id among the rows of the last update; null when none has it.
  [[nodiscard]] const ProjectRow* row(std::string_view id) const;
  // The rows of the row's device: the same object for as long as none of them changed.
  [[nodiscard]] std::shared_ptr<const std::vector<ProjectRow>> rowsOfDevice(std::string_view id) const;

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
  bool refreshDevice(std::size_t index, const Sources& sources);
  [[nodiscard]] std::shared_ptr<const std::vector<ProjectRow>> buildDeviceRows(
      const project::SavedDevice& saved, int occurrence, const device::DeviceState& state,
      const Sources& sources) const;
  void indexRows(std::size_t index);
  void unindexRows(std::size_t index);
  void regroup(const Sources& sources);

  std::shared_ptr<const project::Project> m_project;
  i18n::Language m_language = i18n::Language::En;
  project::GroupMode m_mode = project::GroupMode::Room;
  std::vector<DeviceEntry> m_devices;
  struct RowPlace {
    const ProjectRow* row;
    std::size_t device;
  };
  std::map<std::string, RowPlace, std::less<>> m_rowsById;
  std::vector<Group> m_groups;
  std::uint64_t m_groupsVersion = 0;
};

}  // namespace velmora::view
