#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmora::view {

// A list of up to this many rows travels whole; a longer one only as the rows the page has in
// and near view (and the focused row with its neighbours), the others by id alone. The page
// renders the rows near view only as well, so that a list of thousands stays quick to show and
// cheap to hold.
inline constexpr std::size_t WHOLE_LIST_LIMIT = 300;
// The rows a page asks for at most at once: a tall window's rows and their margins above and
// below.
inline constexpr std::size_t MAX_WINDOW_ROWS = 600;
// The rows sent before the page has said what it shows: a first screen and more.
inline constexpr std::size_t FIRST_WINDOW_ROWS = 80;
// The rows kept on each side of the focused row, so that Tab and Shift+Tab find their next stop.
inline constexpr std::size_t FOCUS_NEIGHBOURS = 2;

// The rows of a long list that the page has in view, by their places in the list.
struct RowWindow {
  std::size_t first = 0;
  std::size_t count = FIRST_WINDOW_ROWS;
  // The row that holds the focus, by id; empty for none.
  std::string focusedRow;
};

// The places of the rows to send of a list of `total` rows, in order: all of them for a short
// list, else those of the window and the focused row's (at `focused`, when the page has it) with
// its neighbours.
[[nodiscard]] std::vector<std::size_t> windowPositions(std::size_t total, const RowWindow& window,
                                                       std::optional<std::size_t> focused);

}  // namespace velmora::view
