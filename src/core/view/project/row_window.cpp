/*
 * Picks which places of a list are sent, in rising order and without repeats, cutting each range
 * off at the end of the list.
 */
#include "core/view/project/row_window.hpp"

#include <algorithm>

namespace velmora::view {

std::vector<std::size_t> windowPositions(std::size_t total, const RowWindow& window,
                                         std::optional<std::size_t> focused) {
  std::vector<std::size_t> positions;
  const auto addRange = [&](std::size_t from, std::size_t to) {
    for (std::size_t p = from; p < std::min(to, total); ++p) positions.push_back(p);
  };
  if (total <= WHOLE_LIST_LIMIT) {
    addRange(0, total);
    return positions;
  }
  const auto count = std::min(window.count, MAX_WINDOW_ROWS);
  addRange(window.first, window.first + count);
  if (focused) {
    // The inner min stops the subtraction from wrapping below zero: focus 1 gives places 0 to 3,
    // focus 5 gives 3 to 7. These may overlap the window or precede it, hence the sort and unique.
    addRange(*focused - std::min(*focused, FOCUS_NEIGHBOURS), *focused + FOCUS_NEIGHBOURS + 1);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  }
  return positions;
}


}  // namespace velmora::view
