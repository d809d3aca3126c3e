#include "core/bridge/view_state.hpp"

namespace velmora::bridge {
namespace {

using nlohmann::json;

// Device texts may hold broken UTF-8; it is replaced rather than allowed to stop a push.
std::string dumped(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool isRowList(const json& value) {
  return value.is_object() && value.size() == 1 && value.contains(ROW_LIST_KEY);
}

json hydrated(const json& value, const RowTable& rows) {
  if (isRowList(value)) {
    auto list = json::array();
    for (const auto& id : value[ROW_LIST_KEY]) {
      const auto found = rows.find(id.get<std::string>());
      if (found != rows.end()) list.push_back(json::parse(*found->second));
    }
    return list;
  }
  if (value.is_object()) {
    auto copy = json::object();
    for (const auto& [key, member] : value.items()) copy[key] = hydrated(member, rows);
    return copy;
  }
  if (value.is_array()) {
    auto copy = json::array();
    for (const auto& member : value) copy.push_back(hydrated(member, rows));
    return copy;
  }
  return value;
}

void appendRow(std::string& text, bool& first, const std::string& id, const std::string& row) {
  if (!first) text += ',';
  first = false;
  text += dumped(json(id));
  text += ':';
  text += row;
}

}  // namespace

json rowList(const std::vector<std::string>& ids) { return {{ROW_LIST_KEY, ids}}; }

json hydrate(const ViewState& state) { return hydrated(state.head, state.rows); }

std::string fullStateText(const ViewState& state) {
  std::string text = "{\"head\":" + dumped(state.head) + ",\"rows\":{";
  bool first = true;
  for (const auto& [id, row] : state.rows) appendRow(text, first, id, *row);
  text += "}}";
  return text;
}

std::string updateText(const ViewState& base, std::uint64_t baseNumber, const ViewState& next) {
  auto head = json::object();
  for (const auto& [key, member] : next.head.items()) {
    const auto before = base.head.find(key);
    if (before == base.head.end() || *before != member) head[key] = member;
  }
  for (const auto& [key, member] : base.head.items()) {
    if (!next.head.contains(key)) head[key] = nullptr;
  }
  std::string text = "{\"base\":" + std::to_string(baseNumber) + ",\"head\":" + dumped(head) +
                     ",\"rows\":{";
  bool first = true;
  for (const auto& [id, row] : next.rows) {
    const auto before = base.rows.find(id);
    const bool same = before != base.rows.end() &&
                      (before->second == row || *before->second == *row);
    if (!same) appendRow(text, first, id, *row);
  }
  text += "},\"removed\":[";
  first = true;
  for (const auto& [id, row] : base.rows) {
    if (next.rows.contains(id)) continue;
    if (!first) text += ',';
    first = false;
    text += dumped(json(id));
  }
  text += "]}";
  return text;
}

}  // namespace velmora::bridge
