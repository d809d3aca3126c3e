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

StateBuilder headOnly(std::function<nlohmann::json()> builder) {
  return [builder = std::move(builder)] {
    return ViewState{.head = builder(), .sharedHead = {}, .rows = {}};
  };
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
  // The push that the page has not acknowledged yet, if any, and its state.
  std::optional<std::uint64_t> inFlight;
  std::optional<ViewState> inFlightState;
  // The state of the last push the page acknowledged, when no push went unacknowledged since:
  // the state the page holds, which the next push may change instead of replacing.
  std::optional<ViewState> pageState;
  std::uint64_t pageNumber = 0;

  std::optional<ViewState> build() const {
    try {
      return builder();
    } catch (const std::exception& error) {
      std::cerr << "velmora: the state of view " << name << " failed: " << error.what() << '\n';
      return std::nullopt;
    }
  }

  void push(bool whole) {
    dirty = false;
    auto state = build();
    if (!state) return;
    lastPush = std::chrono::steady_clock::now();
    const auto number = ++lastNumber;
    auto text =
        whole || !pageState ? fullStateText(*state) : updateText(*pageState, pageNumber, *state);
    inFlight = number;
    inFlightState = std::move(state);
    // Until this push is acknowledged, the page may hold either state; if it never is, the next
    // push is whole.
    pageState.reset();
    sink(name, number, std::move(text));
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
      if (state->dirty && !state->inFlight) state->push(false);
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
    inFlightState.reset();
    flushWhenFree();
  }

  void acknowledged(std::uint64_t number) {
    if (inFlight != number) return;
    pageState = std::move(inFlightState);
    pageNumber = number;
    ackTimer.cancel();
    released(number);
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

void ViewChannel::pushNow() { m_state->push(true); }

void ViewChannel::acknowledge(std::uint64_t number) { m_state->acknowledged(number); }

std::optional<nlohmann::json> ViewChannel::currentState() const {
  auto state = m_state->build();
  if (!state) return std::nullopt;
  return hydrate(*state);
}

const std::string& ViewChannel::name() const noexcept { return m_state->name; }

}  // namespace velmora::bridge
