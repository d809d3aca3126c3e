#pragma once

#include <chrono>
#include <optional>

#include "core/loop/clock.hpp"

namespace velmora::view {

// How long after a click that armed a removal (or removed a label) another click on it is taken
// for the second half of a double-click rather than a decision, and ignored.
inline constexpr std::chrono::milliseconds CONFIRM_GUARD{500};

// Tells a deliberate second click from a double-click: a click within CONFIRM_GUARD of the one
// marked last is too soon.
class ClickGuard {
 public:
  explicit ClickGuard(const loop::Clock& clock) : m_clock(clock) {}

  void mark() { m_markedAt = m_clock.now(); }
  [[nodiscard]] bool tooSoon() const {
    return m_markedAt && m_clock.now() - *m_markedAt < CONFIRM_GUARD;
  }

 private:
  const loop::Clock& m_clock;
  std::optional<loop::Clock::TimePoint> m_markedAt;
};

}  // namespace velmora::view
