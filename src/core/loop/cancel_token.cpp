/*
 * Implements a one-way stop flag whose state is shared by all copies of a token. Work either polls
 * cancelled() or registers through onCancel, and the first cancel() sets the flag and then runs
 * the registered callbacks in the order they were added. There is no locking, so the copies of a
 * token belong on one thread.
 */
#include "core/loop/cancel_token.hpp"

namespace velmora::loop {

// The state is allocated here and copies of the token share the pointer, so cancelling one copy is
// seen through the others.
CancelToken::CancelToken() : m_state(std::make_shared<State>()) {}

// Can be const because it changes the shared state and not the pointer, so a holder of a const
// copy can cancel too.
void CancelToken::cancel() const {
  // Callbacks stay in the list after they have run, so this early return is what keeps a second
  // cancel() from calling them again.
  if (m_state->cancelled) return;
  // Set before the callbacks run. A callback that calls cancel() again then returns at once, and
  // one that calls onCancel() has its new callback run immediately; added to the list instead, it
  // would miss the round already under way and never be called.
  m_state->cancelled = true;
  m_state->callbacks.invoke();
}

bool CancelToken::cancelled() const noexcept { return m_state->cancelled; }

Subscription CancelToken::onCancel(std::function<void()> callback) const {
  // A callback added after cancellation would never run, since cancel() does its round only once.
  // It is therefore called here, before onCancel returns, so the caller does not yet hold a
  // subscription while it runs.
  if (m_state->cancelled) {
    callback();
    // Nothing was registered, so the subscription is empty and has nothing to remove.
    return {};
  }
  // The caller must keep the returned subscription for as long as it wants the callback. It refers
  // to the list only weakly, so it does not keep the token's state alive and does nothing if it
  // ends after the last copy of the token is gone.
  return m_state->callbacks.add(std::move(callback));
}

}  // namespace velmora::loop
