#include "core/bridge/view_channel.hpp"

#include <algorithm>
#include <boost/asio/steady_timer.hpp>
#include <exception>
#include <iostream>
#include <optional>
#include <utility>

namespace velmora::bridge {

std::string dumpState(const nlohmann::json& state) {
  // Device texts may hold broken UTF-8; it is replaced rather than allowed to stop a push.
  return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

struct ViewChannel::State : std::enable_shared_from_this<State> {
  State(boost::asio::any_io_executor executor, std::string name, StateBuilder builder,
        PushSink sink, std::chrono::milliseconds ackTimeLimit)
      : flushTimer(executor),
        ackTimer(std::move(executor)),
        name(std::move(name)),
        builder(std::move(builder)),
        sink(std::move(sink)),
        ackTimeLimit(ackTimeLimit) {}

  boost::asio::steady_timer flushTimer;
  boost::asio::steady_timer ackTimer;
  std::string name;
  StateBuilder builder;
  PushSink sink;
  std::chrono::milliseconds ackTimeLimit;
  bool dirty = false;
  bool flushPosted = false;
  std::optional<std::chrono::steady_clock::time_point> lastPush;
  std::uint64_t lastNumber = 0;
  // The push that the page has not acknowledged yet, if any.
  std::optional<std::uint64_t> inFlight;

  std::optional<nlohmann::json> build() const {
    try {
      return builder();
    } catch (const std::exception& error) {
      std::cerr << "velmora: the state of view " << name << " failed: " << error.what() << '\n';
      return std::nullopt;
    }
  }

  void push() {
    dirty = false;
    const auto state = build();
    if (!state) return;
    lastPush = std::chrono::steady_clock::now();
    const auto number = ++lastNumber;
    inFlight = number;
    sink(name, number, dumpState(*state));
    // The time limit counts from the hand-off.
    awaitAcknowledgement(number);
  }

  // A flush for what changed, once the last push is acknowledged and a frame has passed.
  void flushWhenFree() {
    if (!dirty || flushPosted || inFlight) return;
    flushPosted = true;
    const auto now = std::chrono::steady_clock::now();
    flushTimer.expires_at(lastPush ? std::max(now, *lastPush + MIN_PUSH_INTERVAL) : now);
    // The handlers hold the state only weakly: a channel destroyed meanwhile is simply gone.
    flushTimer.async_wait([weak = weak_from_this()](boost::system::error_code) {
      const auto state = weak.lock();
      if (!state) return;
      state->flushPosted = false;
      if (state->dirty && !state->inFlight) state->push();
    });
  }

  void awaitAcknowledgement(std::uint64_t number) {
    // Setting the time cancels the wait for an earlier push, whose handler then does nothing.
    ackTimer.expires_after(ackTimeLimit);
    ackTimer.async_wait([weak = weak_from_this(), number](boost::system::error_code error) {
      const auto state = weak.lock();
      if (!state || error) return;
      state->released(number);
    });
  }

  // The push with this number no longer holds the next one back.
  void released(std::uint64_t number) {
    if (inFlight != number) return;
    inFlight.reset();
    flushWhenFree();
  }
};

ViewChannel::ViewChannel(boost::asio::any_io_executor executor, std::string name,
                         StateBuilder builder, PushSink sink,
                         std::chrono::milliseconds ackTimeLimit)
    : m_state(std::make_shared<State>(std::move(executor), std::move(name), std::move(builder),
                                      std::move(sink), ackTimeLimit)) {}

ViewChannel::~ViewChannel() {
  m_state->flushTimer.cancel();
  m_state->ackTimer.cancel();
}

void ViewChannel::markDirty() {
  m_state->dirty = true;
  m_state->flushWhenFree();
}

void ViewChannel::pushNow() { m_state->push(); }

void ViewChannel::acknowledge(std::uint64_t number) {
  if (m_state->inFlight != number) return;
  m_state->ackTimer.cancel();
  m_state->released(number);
}

std::optional<nlohmann::json> ViewChannel::currentState() const { return m_state->build(); }

const std::string& ViewChannel::name() const noexcept { return m_state->name; }

}  // namespace velmora::bridge
