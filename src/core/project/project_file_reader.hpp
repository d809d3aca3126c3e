#pragma once

#include <bitset>
#include <memory>
#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/project/json_tree_builder.hpp"
#include "core/project/project_file_loader.hpp"

namespace velmora::project::reading {

// The containers of the file that the reader walks itself; everything inside them (the records,
// and the file's and projects' single fields) is taken as a small tree and judged by the record
// rules. So the reader never holds more than one record's tree, however large the file.
enum class Level { File, Projects, Project, Categories, Rooms, Devices, Assignments };

// A project's members, for telling which ones the stored project lacked or repeated.
enum class ProjectPart { Id, Name, Categories, Rooms, Devices, Assignments };
inline constexpr std::size_t PROJECT_PART_COUNT = 6;

struct ProjectDraft {
  nlohmann::json id;
  nlohmann::json name;
  Project project;
  std::bitset<PROJECT_PART_COUNT> seen;
};

// The reader behind loadProjectFileText. Reads a stored project file from parser events (see nlohmann::json::sax_parse). Marks the
// result repaired whenever writing it back would not give the stored value: a record dropped
// or changed, a member missing, unknown or repeated.
class ProjectFileReader {
 public:
  bool null() { return value(nullptr); }
  bool boolean(bool v) { return value(v); }
  bool number_integer(nlohmann::json::number_integer_t v) { return value(v); }
  bool number_unsigned(nlohmann::json::number_unsigned_t v) { return value(v); }
  bool number_float(nlohmann::json::number_float_t v, const std::string&) { return value(v); }
  bool string(std::string& v) { return value(std::move(v)); }
  bool binary(nlohmann::json::binary_t&) { return false; }  // JSON text has none
  bool start_object(std::size_t) { return open(nlohmann::json::object()); }
  bool start_array(std::size_t) { return open(nlohmann::json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(std::string& name) {
    if (m_skipping > 0) return true;
    if (m_capture) {
      m_capture->key(std::move(name));
    } else {
      m_key = std::move(name);
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

  // The result once the whole text has been read.
  [[nodiscard]] LoadedProjectFile result() &&;

 private:
  bool value(nlohmann::json scalar) {
    if (m_skipping > 0) return true;
    if (m_capture) {
      if (m_capture->scalar(std::move(scalar))) finishCapture();
      return true;
    }
    return startValue(std::move(scalar));
  }

  bool open(nlohmann::json container) {
    if (m_skipping > 0) {
      ++m_skipping;
    } else if (m_capture) {
      m_capture->open(std::move(container));
    } else {
      startValue(std::move(container));
    }
    return true;
  }

  bool close() {
    if (m_skipping > 0) {
      --m_skipping;
    } else if (m_capture) {
      if (m_capture->close()) finishCapture();
    } else {
      closeLevel();
    }
    return true;
  }

  // A value where the reader walks: it decides by the level and the member name what to do.
  bool startValue(nlohmann::json value);
  void startInFile(nlohmann::json value);
  void startInProject(nlohmann::json value);
  void closeLevel();
  void finishCapture();

  // Ignores the value that starts with `value` (all of it, when it is a container).
  void skip(const nlohmann::json& value) {
    if (value.is_structured()) m_skipping = 1;
  }
  void capture(nlohmann::json value) {
    m_capture.emplace();
    if (value.is_structured() ? m_capture->open(std::move(value))
                              : m_capture->scalar(std::move(value))) {
      finishCapture();
    }
  }

  std::vector<Level> m_levels;
  std::string m_key;
  int m_skipping = 0;
  std::optional<JsonTreeBuilder> m_capture;
  bool m_repaired = false;

  std::set<std::string, std::less<>> m_fileMembers;
  // Over-long project ids and the new ids that replace them.
  std::map<std::string, std::string, std::less<>> m_renamedProjects;
  bool m_rootIsNull = false;
  bool m_rootIsObject = false;
  nlohmann::json m_version;
  bool m_projectsIsArray = false;
  std::optional<nlohmann::json> m_activeProjectId;
  std::vector<std::shared_ptr<const Project>> m_projects;
  ProjectDraft m_draft;
};

}  // namespace velmora::project::reading
