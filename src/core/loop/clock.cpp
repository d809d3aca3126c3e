#include "core/loop/clock.hpp"

#include <boost/asio/steady_timer.hpp>
#include <boost/system/error_code.hpp>
#include <memory>
#include <utility>

namespace velmora::loop {

SteadyClock::SteadyClock(boost::asio::any_io_executor executor)
    : m_executor(std::move(executor)) {}

Clock::TimePoint SteadyClock::now() const { return std::chrono::steady_clock::now(); }

Subscription SteadyClock::at(TimePoint when, std::function<void()> then) {
  auto timer = std::make_shared<boost::asio::steady_timer>(m_executor, when);
  // A timer that has already fired may have its handler queued when the subscription ends, so
  // cancelling alone is not enough: the handler also asks whether it is still wanted.
  auto wanted = std::make_shared<bool>(true);
  timer->async_wait(
      [timer, wanted, then = std::move(then)](const boost::system::error_code& error) {
        if (!error && *wanted) then();
      });
  return Subscription([timer, wanted] {
    *wanted = false;
    timer->cancel();
  });
}

}  // namespace velmora::loop
