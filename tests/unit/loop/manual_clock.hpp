#pragma once

// A clock that a test moves forward by hand: rules about seconds are checked without waiting.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/loop/clock.hpp"

namespace velmora::loop::testing {

class ManualClock final : public Clock {
 public:
  [[nodiscard]] TimePoint now() const override { return m_now; }

  [[nodiscard]] Subscription at(TimePoint when, std::function<void()> then) override {
    auto wanted = std::make_shared<bool>(true);
    m_waits.push_back(Wait{when, wanted, std::move(then)});
    return Subscription([wanted] { *wanted = false; });
  }

  // Moves the time on and calls, in the order of their moments, every wait that has come.
  void advance(std::chrono::steady_clock::duration step) {
    m_now += step;
    for (;;) {
      std::erase_if(m_waits, [](const Wait& wait) { return !*wait.wanted; });
      const auto due = std::ranges::min_element(m_waits, {}, &Wait::when);
      if (due == m_waits.end() || due->when > m_now) return;
      Wait wait = std::move(*due);
      m_waits.erase(due);
      *wait.wanted = false;
      wait.then();
    }
  }

 private:
  struct Wait {
    TimePoint when;
    std::shared_ptr<bool> wanted;
    std::function<void()> then;
  };

  // Far from zero, so that "a moment ago" never reaches before the clock's epoch.
  TimePoint m_now = TimePoint(std::chrono::hours(1000));
  std::vector<Wait> m_waits;
};

}  // namespace velmora::loop::testing
