#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <chrono>
#include <functional>

#include "core/loop/subscription.hpp"

namespace velmora::loop {

// Time as the core's rules read it: the moment now, and a call once a given moment has come.
// The program runs on the steady clock; a test moves a clock of its own forward by hand, so that
// a rule about seconds is checked without waiting for them.
class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;

  [[nodiscard]] virtual TimePoint now() const = 0;
  // Calls `then` on the core loop once `when` has come. Ending the subscription first means it
  // is never called.
  [[nodiscard]] virtual Subscription at(TimePoint when, std::function<void()> then) = 0;
};

// The clock of the program: std::chrono::steady_clock, with timers on the core loop.
class SteadyClock final : public Clock {
 public:
  explicit SteadyClock(boost::asio::any_io_executor executor);

  [[nodiscard]] TimePoint now() const override;
  [[nodiscard]] Subscription at(TimePoint when, std::function<void()> then) override;

 private:
  boost::asio::any_io_executor m_executor;
};

}  // namespace velmora::loop
