#pragma once

#include <functional>
#include <memory>

#include "core/loop/callback_list.hpp"
#include "core/loop/subscription.hpp"

namespace velmora::loop {

// A shared "stop now" flag with callbacks. Copies share one flag, so the caller keeps a copy and
// hands another to the work it may want to stop. Cancelling is final and happens once.
class CancelToken {
 public:
  CancelToken();

  // Marks the token cancelled and runs every registered callback once; later calls do nothing.
  void cancel() const;

  [[nodiscard]] bool cancelled() const noexcept;

  // Runs callback when the token is cancelled, at once when it already is. The returned
  // subscription removes the callback, so it can safely capture the object that holds it.
  [[nodiscard]] Subscription onCancel(std::function<void()> callback) const;

 private:
  struct State {
    bool cancelled = false;
    CallbackList<> callbacks;
  };

  std::shared_ptr<State> m_state;
};

}  // namespace velmora::loop
