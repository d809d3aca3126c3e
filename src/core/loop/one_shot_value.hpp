#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>
#include <memory>
#include <optional>
#include <utility>

namespace velmora::loop {

// A value that arrives once and that any number of coroutines can wait for, such as "the store
// is open": the first caller starts the work, everyone else waits for the same outcome instead
// of starting it again. Used only from the core loop thread.
template <class T>
class OneShotValue {
 public:
  explicit OneShotValue(boost::asio::any_io_executor executor)
      : m_state(std::make_shared<State>(std::move(executor))) {}
  OneShotValue(const OneShotValue&) = delete;
  OneShotValue& operator=(const OneShotValue&) = delete;
  // Waiters still waiting fail with operation_aborted rather than waiting forever.
  ~OneShotValue() { m_state->timer.cancel(); }

  [[nodiscard]] bool isSet() const noexcept { return m_state->value.has_value(); }

  // The value, or nullptr while it has not arrived.
  [[nodiscard]] const T* peek() const noexcept {
    return m_state->value ? &*m_state->value : nullptr;
  }

  // Only the first call counts; it wakes every waiter. Returns whether this call set the value.
  bool set(T value) {
    if (m_state->value) return false;
    m_state->value.emplace(std::move(value));
    m_state->timer.cancel();
    return true;
  }

  // Completes with a copy of the value once it is set, at once when it already is. Throws
  // boost::system::system_error (operation_aborted) when the wait is cancelled or the
  // OneShotValue is destroyed first.
  [[nodiscard]] boost::asio::awaitable<T> wait() const { return waitOn(m_state); }

 private:
  struct State {
    explicit State(boost::asio::any_io_executor executor)
        : timer(std::move(executor), boost::asio::steady_timer::time_point::max()) {}
    // A timer that never expires is the wait queue: cancelling it wakes every waiter.
    boost::asio::steady_timer timer;
    std::optional<T> value;
  };

  static boost::asio::awaitable<T> waitOn(std::shared_ptr<State> state) {
    if (!state->value) {
      auto [error] =
          co_await state->timer.async_wait(boost::asio::as_tuple(boost::asio::use_awaitable));
      (void)error;
    }
    if (!state->value) {
      throw boost::system::system_error(boost::asio::error::operation_aborted);
    }
    co_return *state->value;
  }

  std::shared_ptr<State> m_state;
};

}  // namespace velmora::loop
