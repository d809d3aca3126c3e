/*
 * Turns view states into the text the page gets. makeRow writes a row to JSON once, and rowList
 * makes a marker of row ids that stands in the head where the list belongs, so rows travel beside
 * the head, keyed by id. fullStateText writes everything; updateText writes only what differs from
 * a base state, comparing rows by their stored text. hydrate goes the other way and puts the rows
 * back in place of the markers.
 */
#include "core/bridge/view_state.hpp"

#include <unordered_map>
#include <unordered_set>

namespace velmora::bridge {
namespace {

using nlohmann::json;
using RowIndex = std::unordered_map<std::string_view, const ViewRow*>;

// Device texts may hold broken UTF-8; it is replaced rather than allowed to stop a push.
std::string dumped(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The keys are views of the ids inside the rows, so the index must not outlive them. Of two rows
// with one id, the first stays.
RowIndex indexOf(const std::vector<RowText>& rows) {
  RowIndex index;
  index.reserve(rows.size());
  for (const auto& row : rows) index.emplace(row->id, row.get());
  return index;
}

// Exactly one member, so an object that merely has this key among others is treated as plain data.
bool isRowList(const json& value) {
  return value.is_object() && value.size() == 1 && value.contains(ROW_LIST_KEY);
}

json hydrated(const json& value, const RowIndex& rows) {
  if (isRowList(value)) {
    auto list = json::array();
    for (const auto& id : value[ROW_LIST_KEY]) {
      // A long list sends the rows in view only: the others stand by their place alone.
      const auto found = rows.find(id.get<std::string>());
      // With ids a and b but only row a present, the list becomes [row a, null]. A parsed row is
      // put in as it is: a marker inside it is not resolved.
      list.push_back(found == rows.end() ? json(nullptr) : json::parse(found->second->json));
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

class RowsText {
 public:
  explicit RowsText(std::string& text) : m_text(text) {}
  void add(const ViewRow& row) {
    if (!m_first) m_text += ',';
    m_first = false;
    m_text += dumped(json(row.id));
    m_text += ':';
    m_text += row.json;
  }

 private:
  std::string& m_text;
  bool m_first = true;
};

json wholeHead(const ViewState& state) {
  auto head = state.head;
  // A shared member replaces a head member of the same key.
  for (const auto& [key, member] : state.sharedHead) head[key] = *member;
  return head;
}

json changedHead(const ViewState& base, const ViewState& next) {
  auto head = json::object();
  for (const auto& [key, member] : next.head.items()) {
    const auto before = base.head.find(key);
    if (before == base.head.end() || *before != member) head[key] = member;
  }
  for (const auto& [key, member] : next.sharedHead) {
    const auto before = base.sharedHead.find(key);
    // The pointers are compared first, which spares the deep comparison when both states share the
    // value.
    const bool same =
        before != base.sharedHead.end() && (before->second == member || *before->second == *member);
    if (!same) head[key] = *member;
  }
  // A key gone from both parts is sent as null; one that only moved between them was already sent
  // with its value above.
  for (const auto& [key, member] : base.head.items()) {
    if (!next.head.contains(key) && !next.sharedHead.contains(key)) head[key] = nullptr;
  }
  for (const auto& [key, member] : base.sharedHead) {
    if (!next.head.contains(key) && !next.sharedHead.contains(key)) head[key] = nullptr;
  }
  return head;
}

// Whether both states list the same ids in the same order, as they do unless rows came, went
// or moved: then rows are compared in place, without looking any up.
bool sameLayout(const std::vector<RowText>& base, const std::vector<RowText>& next) {
  if (base.size() != next.size()) return false;
  for (std::size_t i = 0; i < base.size(); ++i) {
    if (base[i] != next[i] && base[i]->id != next[i]->id) return false;
  }
  return true;
}

bool sameRow(const ViewRow* before, const RowText& after) {
  return before == after.get() || before->json == after->json;
}

}  // namespace

RowText makeRow(std::string id, const json& state) {
  return std::make_shared<const ViewRow>(ViewRow{std::move(id), dumped(state)});
}

json rowList(const std::vector<std::string>& ids) { return {{ROW_LIST_KEY, ids}}; }

json hydrate(const ViewState& state) { return hydrated(wholeHead(state), indexOf(state.rows)); }

std::string fullStateText(const ViewState& state) {
  std::string text = "{\"head\":" + dumped(wholeHead(state)) + ",\"rows\":{";
  RowsText rows(text);
  for (const auto& row : state.rows) rows.add(*row);
  text += "}}";
  return text;
}

// From base 7 with rows a and b to a state with b unchanged and c new, this gives "base":7, rows
// holding c alone and removed holding a.
std::string updateText(const ViewState& base, std::uint64_t baseNumber, const ViewState& next) {
  std::string text = "{\"base\":" + std::to_string(baseNumber) +
                     ",\"head\":" + dumped(changedHead(base, next)) + ",\"rows\":{";
  RowsText rows(text);
  std::vector<std::string_view> removed;
  if (sameLayout(base.rows, next.rows)) {
    for (std::size_t i = 0; i < next.rows.size(); ++i) {
      if (!sameRow(base.rows[i].get(), next.rows[i])) rows.add(*next.rows[i]);
    }
  } else {
    // Rows that only moved are not sent again: their order is carried by the id lists in the head,
    // not by the rows object.
    const auto before = indexOf(base.rows);
    std::unordered_set<std::string_view> shown;
    for (const auto& row : next.rows) {
      shown.insert(row->id);
      const auto found = before.find(row->id);
      if (found == before.end() || !sameRow(found->second, row)) rows.add(*row);
    }
    for (const auto& row : base.rows) {
      if (!shown.contains(row->id)) removed.push_back(row->id);
    }
  }
  text += "},\"removed\":";
  text += dumped(json(removed));
  text += "}";
  return text;
}

}  // namespace velmora::bridge
