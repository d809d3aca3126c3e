#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "core/loop/callback_list.hpp"
#include "core/loop/subscription.hpp"

namespace velmora::loop {

// A value that is replaced as a whole and tells its subscribers synchronously. The value itself is
// immutable and shared, so a subscriber may keep the pointer it was handed as long as it likes.
// Used only from the core loop thread, so there are no locks.
template <class T>
class Observable {
 public:
  using Value = std::shared_ptr<const T>;
  using Callback = std::function<void(const Value&)>;

  explicit Observable(T initial) : Observable(std::make_shared<const T>(std::move(initial))) {}
  explicit Observable(Value initial) : m_state(std::make_shared<State>()) {
    m_state->value = std::move(initial);
  }

  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  [[nodiscard]] const Value& get() const noexcept { return m_state->value; }

  void set(T newValue) { set(std::make_shared<const T>(std::move(newValue))); }

  // Publishes newValue to every subscriber. When a subscriber sets a newer value while this one
  // is being delivered, the rest of this round stops: the nested round has already handed the
  // newer value to everyone, and nobody must see an older value after it.
  void set(Value newValue) {
    const auto state = m_state;
    state->value = std::move(newValue);
    const auto version = ++state->version;
    const Value delivered = state->value;
    state->callbacks.invokeWhile([&state, version] { return state->version == version; },
                                 delivered);
  }

  // The callback is not called with the current value; read get() for that.
  [[nodiscard]] Subscription subscribe(Callback callback) {
    return m_state->callbacks.add(std::move(callback));
  }

  [[nodiscard]] std::size_t subscriberCount() const noexcept { return m_state->callbacks.size(); }

 private:
  struct State {
    Value value;
    std::uint64_t version = 0;
    CallbackList<const Value&> callbacks;
  };

  std::shared_ptr<State> m_state;
};

}  // namespace velmora::loop
