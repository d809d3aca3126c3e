#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::bridge {

// One row of a view: its id and its state as JSON text.
struct ViewRow {
  std::string id;
  std::string json;
};

// A row as views hand it over, shared: a row that did not change is the same object in the next
// state, so finding what changed costs a pointer comparison per row.
using RowText = std::shared_ptr<const ViewRow>;

[[nodiscard]] RowText makeRow(std::string id, const nlohmann::json& state);

// A view's state as it travels to the page: the head, which holds everything but the rows'
// contents and names its row lists by id (see rowList), and the rows, each id once, in the order
// shown. A change of one row then travels as that row alone. The rows may be fewer than the
// lists name (a long list sends those in view).
struct ViewState {
  nlohmann::json head = nlohmann::json::object();
  // Members of the head that are large and seldom change (a long page's list of row ids): held
  // shared, so that a state that keeps one neither copies nor compares it.
  std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> sharedHead;
  std::vector<RowText> rows;
};

// The member name of a row list in the head: {"$rows": [id, ...]}.
inline constexpr std::string_view ROW_LIST_KEY = "$rows";

// A list of rows in the head, by their ids, in the order shown.
[[nodiscard]] nlohmann::json rowList(const std::vector<std::string>& ids);

// The state as one JSON value, every row list replaced by its rows: the state the page renders.
// A listed row that the state does not hold (one out of view of a long list) is null.
[[nodiscard]] nlohmann::json hydrate(const ViewState& state);

// The whole state as pushed: {"head": {...}, "rows": {"<id>": {...}, ...}}.
[[nodiscard]] std::string fullStateText(const ViewState& state);

// What changed since `base`, the state of the page's push `baseNumber`:
// {"base": n, "head": {<changed members>}, "rows": {<changed or new rows>}, "removed": [ids]}.
// A head member that is gone is sent as null, which the page takes as the member's value: a
// view's head keeps the same members, null for a part not shown.
[[nodiscard]] std::string updateText(const ViewState& base, std::uint64_t baseNumber,
                                     const ViewState& next);

}  // namespace velmora::bridge
