#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/bridge/view_state.hpp"

namespace velmora::app::test {

// The views' states as the page holds them: a whole state replaces a view's, an update changes
// the view's state that the page took in last.
class TakenStates {
 public:
  // Takes one push in; the view's state as the page then renders it.
  nlohmann::json take(std::string_view view, const std::string& text) {
    const auto push = nlohmann::json::parse(text);
    auto& state = m_states[std::string(view)];
    if (!push.contains("base")) state = Held{};
    for (const auto& [key, member] : push["head"].items()) state.head[key] = member;
    for (const auto& [id, row] : push["rows"].items()) state.rows[id] = row;
    if (push.contains("removed")) {
      for (const auto& id : push["removed"]) state.rows.erase(id.get<std::string>());
    }
    bridge::ViewState shown;
    shown.head = state.head;
    for (const auto& [id, row] : state.rows) shown.rows.push_back(bridge::makeRow(id, row));
    return bridge::hydrate(shown);
  }

 private:
  struct Held {
    nlohmann::json head = nlohmann::json::object();
    std::map<std::string, nlohmann::json> rows;
  };
  std::map<std::string, Held> m_states;
};

}  // namespace velmora::app::test
