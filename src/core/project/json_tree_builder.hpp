#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace velmora::project {

// Builds the JSON tree of one value from the events of a streaming JSON parser, so that a reader
// can take single small records of a large text as trees without ever building the whole.
// Of two members with one name the last counts, as in a parsed tree.
class JsonTreeBuilder {
 public:
  // Each of these gives true once the value is complete.
  bool scalar(nlohmann::json value) {
    place(std::move(value));
    return m_open.empty();
  }
  bool open(nlohmann::json emptyContainer) {
    m_open.push_back(place(std::move(emptyContainer)));
    return false;
  }
  bool close() {
    m_open.pop_back();
    return m_open.empty();
  }

  void key(std::string name) { m_key = std::move(name); }

  [[nodiscard]] nlohmann::json take() { return std::move(m_root); }

 private:
  // Only the innermost open container ever grows, so the pointers to the open ones stay valid.
  nlohmann::json* place(nlohmann::json value) {
    if (m_open.empty()) {
      m_root = std::move(value);
      return &m_root;
    }
    nlohmann::json& parent = *m_open.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    nlohmann::json& slot = parent[m_key];
    slot = std::move(value);
    return &slot;
  }

  nlohmann::json m_root;
  std::vector<nlohmann::json*> m_open;
  std::string m_key;
};

}  // namespace velmora::project
