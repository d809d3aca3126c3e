#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/loop/subscription.hpp"

namespace velmora::loop {

// The listeners of one source, called in the order they were added. A callback may remove any
// listener (itself included), add new ones, or destroy the list's owner while it runs: a removed
// listener is not called again, and one added during a call round waits for the next round.
// Single-threaded by design: everything runs on the core loop.
template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  [[nodiscard]] Subscription add(Callback callback) {
    auto slot = std::make_shared<Slot>(Slot{std::move(callback), true});
    m_state->slots.push_back(slot);
    return Subscription(
        [weakState = std::weak_ptr<State>(m_state), weakSlot = std::weak_ptr(slot)] {
          const auto state = weakState.lock();
          const auto slot = weakSlot.lock();
          if (!state || !slot) return;
          slot->active = false;
          std::erase(state->slots, slot);
        });
  }

  // Calls every listener until keepGoing() turns false; it is asked before each call.
  template <class KeepGoing>
  void invokeWhile(KeepGoing keepGoing, Args... args) const {
    // Both copies keep the listeners alive through calls that unsubscribe or destroy the owner.
    const auto state = m_state;
    const auto round = state->slots;
    for (const auto& slot : round) {
      if (!keepGoing()) return;
      if (slot->active) slot->callback(args...);
    }
  }

  void invoke(Args... args) const {
    invokeWhile([] { return true; }, args...);
  }

  [[nodiscard]] std::size_t size() const noexcept { return m_state->slots.size(); }

 private:
  struct Slot {
    Callback callback;
    bool active;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
  };

  std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace velmora::loop
