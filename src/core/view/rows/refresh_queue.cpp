#include "core/view/rows/refresh_queue.hpp"

#include <deque>
#include <map>
#include <string>
#include <utility>

#include "core/loop/spawn_detached.hpp"

namespace velmora::view {

struct RefreshQueue::State {
  State(boost::asio::any_io_executor stateExecutor, std::size_t runLimit, Refresh run)
      : executor(std::move(stateExecutor)),
        // A limit of 0 would start nothing and leave every device waiting for ever.
        limit(runLimit == 0 ? 1 : runLimit),
        refresh(std::move(run)) {}

  boost::asio::any_io_executor executor;
  std::size_t limit;
  Refresh refresh;
  // The waiting devices' MACs in the order asked, and each one's latest record.
  std::deque<std::string> order;
  std::map<std::string, device::DiscoveredDevice, std::less<>> waiting;
  std::size_t running = 0;
  bool closed = false;
};

RefreshQueue::RefreshQueue(boost::asio::any_io_executor executor, std::size_t limit,
                           Refresh refresh)
    : m_state(std::make_shared<State>(std::move(executor), limit, std::move(refresh))) {}

RefreshQueue::~RefreshQueue() {
  m_state->closed = true;
  m_state->order.clear();
  m_state->waiting.clear();
}

void RefreshQueue::add(device::DiscoveredDevice device) {
  auto& state = *m_state;
  auto mac = device.mac;
  if (state.waiting.insert_or_assign(mac, std::move(device)).second) {
    state.order.push_back(std::move(mac));
  }
  if (state.running < state.limit) {
    ++state.running;
    loop::spawnDetached(state.executor, work(m_state));
  }
}

boost::asio::awaitable<void> RefreshQueue::work(std::shared_ptr<State> state) {
  while (!state->closed && !state->order.empty()) {
    auto node = state->waiting.extract(state->order.front());
    state->order.pop_front();
    if (!node) continue;
    try {
      co_await state->refresh(std::move(node.mapped()));
    } catch (...) {
      // One device's fault must not stop the refreshes of all those after it.
      loop::reportEscapedException(std::current_exception());
    }
  }
  --state->running;
}

std::size_t RefreshQueue::running() const noexcept { return m_state->running; }

std::size_t RefreshQueue::waiting() const noexcept { return m_state->order.size(); }

}  // namespace velmora::view
