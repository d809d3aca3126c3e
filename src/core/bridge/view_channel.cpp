#include "core/bridge/view_channel.hpp"

#include <algorithm>
#include <boost/asio/steady_timer.hpp>
#include <exception>
#include <iostream>
#include <optional>
#include <utility>

namespace velmora::bridge {

struct ViewChannel::State {
  State(boost::asio::any_io_executor executor, std::string name, StateBuilder builder,
        PushSink sink)
      : timer(std::move(executor)),
        name(std::move(name)),
        builder(std::move(builder)),
        sink(std::move(sink)) {}

  boost::asio::steady_timer timer;
  std::string name;
  StateBuilder builder;
  PushSink sink;
  bool dirty = false;
  bool flushPosted = false;
  std::optional<std::chrono::steady_clock::time_point> lastPush;

  void push() {
    dirty = false;
    std::string text;
    try {
      // Device texts may hold broken UTF-8; it is replaced rather than allowed to stop a push.
      text = builder().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& error) {
      std::cerr << "velmora: the state of view " << name << " failed: " << error.what() << '\n';
      return;
    }
    lastPush = std::chrono::steady_clock::now();
    sink(name, std::move(text));
  }
};

ViewChannel::ViewChannel(boost::asio::any_io_executor executor, std::string name,
                         StateBuilder builder, PushSink sink)
    : m_state(std::make_shared<State>(std::move(executor), std::move(name), std::move(builder),
                                      std::move(sink))) {}

ViewChannel::~ViewChannel() { m_state->timer.cancel(); }

void ViewChannel::markDirty() {
  m_state->dirty = true;
  if (m_state->flushPosted) {
    return;
  }
  m_state->flushPosted = true;
  const auto now = std::chrono::steady_clock::now();
  const auto due = m_state->lastPush ? std::max(now, *m_state->lastPush + MIN_PUSH_INTERVAL) : now;
  m_state->timer.expires_at(due);
  // The handler holds the state only weakly: a channel destroyed meanwhile is simply gone.
  m_state->timer.async_wait([weak = std::weak_ptr<State>(m_state)](boost::system::error_code) {
    const auto state = weak.lock();
    if (!state) {
      return;
    }
    state->flushPosted = false;
    if (state->dirty) {
      state->push();
    }
  });
}

void ViewChannel::pushNow() { m_state->push(); }

const std::string& ViewChannel::name() const noexcept { return m_state->name; }

}  // namespace velmora::bridge
