#include "core/project/group_rows.hpp"

#include <array>
#include <map>

namespace velmora::project {
namespace {

constexpr std::array<std::string_view, 3> GROUP_MODE_TEXTS{"room", "category", "none"};

// The label id a row is grouped by, if its entity has an assignment that sets one.
const std::optional<std::string>* assignedId(const Project& project, std::string_view entityKey,
                                             GroupMode mode) {
  const auto found = project.assignments.find(entityKey);
  if (found == project.assignments.end()) return nullptr;
  return mode == GroupMode::Room ? &found->second.roomId : &found->second.categoryId;
}

}  // namespace

std::string_view groupModeText(GroupMode mode) noexcept {
  return GROUP_MODE_TEXTS[static_cast<std::size_t>(mode)];
}

std::optional<GroupMode> parseGroupMode(std::string_view text) noexcept {
  for (std::size_t index = 0; index < GROUP_MODE_TEXTS.size(); ++index) {
    if (GROUP_MODE_TEXTS[index] == text) return static_cast<GroupMode>(index);
  }
  return std::nullopt;
}

std::vector<RowIndexGroup> groupRowIndexes(std::span<const std::string_view> rows,
                                            const Project* project, GroupMode mode,
                                            std::string_view unassignedTitle) {
  if (rows.empty()) return {};
  std::vector<std::size_t> all(rows.size());
  for (std::size_t index = 0; index < rows.size(); ++index) all[index] = index;
  if (project == nullptr || mode == GroupMode::None) return {RowIndexGroup{{}, {}, std::move(all)}};
  const std::vector<Label>& labels = mode == GroupMode::Room ? project->rooms : project->categories;
  // Ids are unique in a project the program made, but a hand-edited file may repeat one; its
  // rows then go to the first label with that id and are shown once.
  std::map<std::string_view, std::size_t> bucketOf;
  for (std::size_t index = 0; index < labels.size(); ++index)
    bucketOf.emplace(labels[index].id, index);

  std::vector<std::vector<std::size_t>> buckets(labels.size());
  std::vector<std::size_t> unassigned;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const std::optional<std::string>* id = assignedId(*project, rows[index], mode);
    const auto bucket = id && *id ? bucketOf.find(**id) : bucketOf.end();
    if (bucket == bucketOf.end()) {
      unassigned.push_back(index);
    } else {
      buckets[bucket->second].push_back(index);
    }
  }

  std::vector<RowIndexGroup> groups;
  for (std::size_t index = 0; index < labels.size(); ++index) {
    if (buckets[index].empty()) continue;
    groups.push_back(RowIndexGroup{labels[index].id, labels[index].name, std::move(buckets[index])});
  }
  if (!unassigned.empty()) {
    groups.push_back(RowIndexGroup{{}, std::string(unassignedTitle), std::move(unassigned)});
  }
  return groups;
}

}  // namespace velmora::project
