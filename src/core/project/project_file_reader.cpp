/*
 * Turns parser events into a ProjectFile and repairs what it can on the way. An event is either
 * counted off inside a skipped value, fed to the tree being captured, or handled by the walk,
 * where `m_levels` and `m_key` tell its place. A captured tree ends in finishCapture, which stores
 * it as a field or record; closing a project turns the draft into an entry of `m_projects`. Last,
 * result settles the version and the active id, which may stand anywhere in the text. Once raised,
 * `m_repaired` stays raised.
 */
#include "core/project/project_file_reader.hpp"

#include <algorithm>
#include <exception>

#include "core/project/long_ids.hpp"
#include "core/project/new_id.hpp"
#include "core/project/project_json.hpp"
#include "core/project/project_record_rules.hpp"
#include "core/storage/store_text.hpp"
#include "core/text/json_bounded.hpp"

namespace velmora::project {
namespace reading {
namespace {

using nlohmann::json;

std::optional<ProjectPart> projectPart(std::string_view name) {
  static constexpr std::pair<std::string_view, ProjectPart> PARTS[] = {
      {"id", ProjectPart::Id},
      {"name", ProjectPart::Name},
      {"categories", ProjectPart::Categories},
      {"rooms", ProjectPart::Rooms},
      {"devices", ProjectPart::Devices},
      {"assignments", ProjectPart::Assignments},
  };
  for (const auto& [partName, part] : PARTS) {
    if (partName == name) return part;
  }
  return std::nullopt;
}

// Keeps a record when its rule takes it; it counts as repaired unless it is written back as it
// was stored.
template <class Record, class Rule>
void keepRecord(const json& stored, Rule rule, bool& repaired, auto keep) {
  // A label stored with a third member, if the rule takes it, is kept without that member; its
  // JSON then differs from the stored one, which raises the flag.
  std::optional<Record> record = rule(stored);
  if (!record || toJson(*record) != stored) repaired = true;
  if (record) keep(std::move(*record));
}

}  // namespace

bool ProjectFileReader::startValue(json value) {
  if (m_levels.empty()) {
    // An array at the root is skipped and leaves `m_levels` empty. For it, as for a bare number,
    // result gives an empty file marked repaired, while null loads clean.
    m_rootIsNull = value.is_null();
    m_rootIsObject = value.is_object();
    if (m_rootIsObject) {
      m_levels.push_back(Level::File);
    } else {
      skip(value);
    }
    return true;
  }
  switch (m_levels.back()) {
    case Level::File:
      startInFile(std::move(value));
      break;
    case Level::Projects:
      if (value.is_object()) {
        // A fresh draft keeps the fields and seen bits of the previous project out of this one,
        // also when that one was given up.
        m_draft = {};
        m_levels.push_back(Level::Project);
      } else {
        m_repaired = true;  // an element that is no object is dropped
        skip(value);
      }
      break;
    case Level::Project:
      startInProject(std::move(value));
      break;
    // Scalars are captured here too, so that the record rule decides about them as well.
    case Level::Categories:
    case Level::Rooms:
    case Level::Devices:
    case Level::Assignments:
      capture(std::move(value));
      break;
  }
  return true;
}

void ProjectFileReader::startInFile(json value) {
  if (m_key == "projects" || m_key == "version" || m_key == "activeProjectId") {
    if (!m_fileMembers.insert(m_key).second) m_repaired = true;  // of two, the last counts
  }
  if (m_key == "projects") {
    m_projectsIsArray = value.is_array();
    // Cleared whatever the new value's type is, so a second "projects" that is no array also
    // discards the projects of the first.
    m_projects.clear();
    if (m_projectsIsArray) {
      m_levels.push_back(Level::Projects);
    } else {
      skip(value);
    }
  } else if (m_key == "version" || m_key == "activeProjectId") {
    capture(std::move(value));
  } else {
    m_repaired = true;  // an unknown member is not written back
    skip(value);
  }
}

void ProjectFileReader::startInProject(json value) {
  const auto part = projectPart(m_key);
  if (!part) {
    m_repaired = true;
    skip(value);
    return;
  }
  // The enum value serves as the part's bit, so the values must start at 0 and stay below
  // PROJECT_PART_COUNT.
  const auto bit = static_cast<std::size_t>(*part);
  if (m_draft.seen.test(bit)) m_repaired = true;  // of two, the last counts
  m_draft.seen.set(bit);
  if (*part == ProjectPart::Id || *part == ProjectPart::Name) {
    capture(std::move(value));
    return;
  }
  Project& project = m_draft.project;
  // This holds for the three lists; the default case sets it again, because assignments are stored
  // as an object.
  bool walked = value.is_array();
  switch (*part) {
    case ProjectPart::Categories:
      project.categories.clear();
      if (walked) m_levels.push_back(Level::Categories);
      break;
    case ProjectPart::Rooms:
      project.rooms.clear();
      if (walked) m_levels.push_back(Level::Rooms);
      break;
    case ProjectPart::Devices:
      project.devices.clear();
      if (walked) m_levels.push_back(Level::Devices);
      break;
    default:
      project.assignments.clear();
      walked = value.is_object();
      if (walked) m_levels.push_back(Level::Assignments);
      break;
  }
  if (!walked) {
    m_repaired = true;  // the part is written back empty
    skip(value);
  }
}

void ProjectFileReader::closeLevel() {
  const Level closed = m_levels.back();
  m_levels.pop_back();
  // Records joined their lists as they were captured, so closing a list or the file itself needs
  // nothing more.
  if (closed != Level::Project) return;
  auto id = projectId(m_draft.id);
  auto name = projectName(m_draft.name);
  if (!m_draft.seen.all()) m_repaired = true;  // missing parts are written back empty
  // Without a usable id and name the project is not added; its draft stays until the next project
  // resets it.
  if (!id || !name) {
    m_repaired = true;
    return;
  }
  if (isOverLong(*id)) {
    // The page could not name the project in a command: it gets a new id, and the active id
    // follows it. Two projects of one such id share the new one.
    m_repaired = true;
    id = m_renamedProjects.try_emplace(*id, newId()).first->second;
  }
  m_draft.project.id = std::move(*id);
  m_draft.project.name = std::move(*name);
  // Rooms, categories and assignments may come in any order in the text, so their ids are replaced
  // only now that the project is complete.
  m_draft.project = withUsableIds(std::move(m_draft.project), m_repaired);
  m_projects.push_back(std::make_shared<const Project>(std::move(m_draft.project)));
}

void ProjectFileReader::finishCapture() {
  // Emptying `m_capture` sends the events that follow back to the walk.
  json stored = std::exchange(m_capture, std::nullopt)->take();
  Project& project = m_draft.project;
  // The innermost level and `m_key` still describe where the capture began, since the keys inside
  // it went to the tree builder.
  switch (m_levels.back()) {
    // An engaged `m_activeProjectId` records that the member was present, even with a stored null;
    // result relies on this.
    case Level::File:
      (m_key == "version" ? m_version : m_activeProjectId.emplace()) = std::move(stored);
      break;
    case Level::Project:
      (m_key == "id" ? m_draft.id : m_draft.name) = std::move(stored);
      break;
    case Level::Categories:
      keepRecord<Label>(stored, loadLabel, m_repaired,
                        [&](Label label) { project.categories.push_back(std::move(label)); });
      break;
    case Level::Rooms:
      keepRecord<Label>(stored, loadLabel, m_repaired,
                        [&](Label label) { project.rooms.push_back(std::move(label)); });
      break;
    case Level::Devices:
      keepRecord<SavedDevice>(stored, loadDevice, m_repaired, [&](SavedDevice device) {
        project.devices.push_back(std::move(device));
      });
      break;
    case Level::Assignments: {
      if (project.assignments.contains(m_key)) m_repaired = true;  // of two, the last counts
      std::optional<Assignment> assignment = loadAssignment(stored);
      if (!assignment || toJson(*assignment) != stored) m_repaired = true;
      if (assignment) {
        project.assignments.insert_or_assign(m_key, std::move(*assignment));
      } else {
        // When a usable assignment is followed by an unusable one under the same key, the earlier
        // one must go too, since the last counts.
        project.assignments.erase(m_key);
      }
      break;
    }
    case Level::Projects:
      break;  // its elements are walked, never taken whole
  }
}

LoadedProjectFile ProjectFileReader::result() && {
  if (m_rootIsNull) return {emptyProjectFile(), LoadOutcome::Clean};
  // Compared as a double, so 1.0 counts as version 1. A missing version is still null and fails
  // the number test.
  const bool current = m_version.is_number() && m_version.get<double>() == PROJECT_FILE_VERSION;
  if (!m_rootIsObject || !current || !m_projectsIsArray) {
    return {emptyProjectFile(), LoadOutcome::Repaired};
  }
  ProjectFile file{.projects = std::move(m_projects), .activeProjectId = std::nullopt};
  const json stored = m_activeProjectId.value_or(json{});
  if (stored.is_string()) {
    std::string active = stored.get<std::string>();
    // The active id may come before the projects in the text, so it can be translated only after
    // all of them have been read.
    if (const auto renamed = m_renamedProjects.find(active); renamed != m_renamedProjects.end()) {
      active = renamed->second;
    }
    if (std::ranges::any_of(file.projects,
                            [&](const auto& project) { return project->id == active; })) {
      file.activeProjectId = std::move(active);
    }
  }
  // A stored null with no active project is clean. A missing member, a value that is no string, a
  // replaced id and an id that no kept project has all differ from what would be written back.
  if (!m_activeProjectId || stored != (file.activeProjectId ? json(*file.activeProjectId) : json()))
    m_repaired = true;
  return {std::move(file), m_repaired ? LoadOutcome::Repaired : LoadOutcome::Clean};
}

}  // namespace reading

LoadedProjectFile loadProjectFileText(std::string_view text) {
  const LoadedProjectFile unreadable{emptyProjectFile(), LoadOutcome::Repaired};
  // The depth is checked on the plain text, before the parser hands over any value.
  if (text::nestsDeeperThan(text, storage::MAX_STORE_DEPTH)) return unreadable;
  reading::ProjectFileReader reader;
  try {
    // A syntax error gives false even after sound projects; what was read so far is then dropped
    // with the reader.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader)) return unreadable;
  } catch (const std::exception&) {
    return unreadable;  // out of memory, or a number the parser cannot take
  }
  return std::move(reader).result();
}

}  // namespace velmora::project
