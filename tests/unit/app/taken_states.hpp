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
    if (!push.contains("base")) state = bridge::ViewState{};
    for (const auto& [key, member] : push["head"].items()) state.head[key] = member;
    for (const auto& [id, row] : push["rows"].items()) {
      state.rows[id] = std::make_shared<const std::string>(row.dump());
    }
    if (push.contains("removed")) {
      for (const auto& id : push["removed"]) state.rows.erase(id.get<std::string>());
    }
    return bridge::hydrate(state);
  }

 private:
  std::map<std::string, bridge::ViewState> m_states;
};

}  // namespace velmora::app::test
