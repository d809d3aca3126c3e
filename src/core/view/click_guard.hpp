#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "core/loop/clock.hpp"

namespace velmora::view {

// How long after a click that armed a removal (or removed a label) another click on it is taken
// for the second half of a double-click rather than a decision, and ignored.
inline constexpr std::chrono::milliseconds CONFIRM_GUARD{500};

// When the user clicked, in milliseconds on the page's own clock (the input event's time stamp):
// two clicks keep their distance however late a busy machine hands them to the core.
using PageTime = std::int64_t;

// Tells a deliberate second click from a double-click: a click within CONFIRM_GUARD of the one
// marked last is too soon. Clicks that both carry the page's time are measured by it; others by
// when the core takes them.
class ClickGuard {
 public:
  explicit ClickGuard(const loop::Clock& clock) : m_clock(clock) {}

  void mark(std::optional<PageTime> at = std::nullopt) {
    m_markedAt = m_clock.now();
    m_markedPageAt = at;
  }
  [[nodiscard]] bool tooSoon(std::optional<PageTime> at = std::nullopt) const {
    if (!m_markedAt) return false;
    if (at && m_markedPageAt) {
      // An earlier time is a page that was loaded again since: nothing to compare with.
      const auto gap = *at - *m_markedPageAt;
      return gap >= 0 && gap < CONFIRM_GUARD.count();
    }
    return m_clock.now() - *m_markedAt < CONFIRM_GUARD;
  }

 private:
  const loop::Clock& m_clock;
  std::optional<loop::Clock::TimePoint> m_markedAt;
  std::optional<PageTime> m_markedPageAt;
};

}  // namespace velmora::view
