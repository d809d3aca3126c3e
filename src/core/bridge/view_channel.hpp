#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/bridge/view_state.hpp"

namespace velmora::bridge {

// Hands a view's state, as JSON text, to the page, with the number by which the page acknowledges
// it once it has taken it in: the whole state (fullStateText) or what changed since the push
// the page acknowledged last (updateText). Called on the core loop; the shell carries the text
// to the GTK thread.
using PushSink =
    std::function<void(std::string_view view, std::uint64_t number, std::string stateJson)>;

// Builds a view's current state from the values the view model reads.
using StateBuilder = std::function<ViewState()>;

// A builder for a view without rows: its whole state is the head.
[[nodiscard]] StateBuilder headOnly(std::function<nlohmann::json()> builder);

// The JSON text of a state as the page receives it.
[[nodiscard]] std::string dumpState(const nlohmann::json& state);

// Pushes of one view are at least this far apart: one frame.
inline constexpr std::chrono::milliseconds MIN_PUSH_INTERVAL{16};

// How long a push waits for the page's acknowledgement before the channel counts it as lost (a
// page that reloads, or one that has no script yet) and pushes again if anything changed.
inline constexpr std::chrono::milliseconds ACK_TIME_LIMIT{2000};

// The way from one view model to the page. A change only marks the view dirty; one flush is
// posted for any number of changes, so a burst gives one push. At most one push is in flight:
// changes made before the page acknowledges it are merged into the next push, so a page slower
// than the core never has states queueing up for it. A push after one the page acknowledged
// carries only what changed since; after a push that was not acknowledged in time, or when the
// page asks for every state, the whole state goes. Lives on the core loop.
class ViewChannel {
 public:
  ViewChannel(boost::asio::any_io_executor executor, std::string name, StateBuilder builder,
              PushSink sink, std::chrono::milliseconds ackTimeLimit = ACK_TIME_LIMIT);
  ViewChannel(const ViewChannel&) = delete;
  ViewChannel& operator=(const ViewChannel&) = delete;
  // A flush still posted is dropped.
  ~ViewChannel();

  // Marks the state changed; a flush follows no sooner than MIN_PUSH_INTERVAL after the last push
  // and not before the page has acknowledged it (or its time limit has passed).
  void markDirty();

  // Pushes the current state at once, whether changed or not and whether a push is in flight or
  // not (the page asked for every state, so whatever was in flight is moot). A flush already
  // posted then finds nothing left to do.
  void pushNow();

  // The page has taken in the push with this number. An older number, or one already
  // acknowledged, changes nothing.
  void acknowledge(std::uint64_t number);

  // The current state as the page renders it (hydrate), built now without pushing it; none when
  // building it failed (the failure is written to standard error).
  [[nodiscard]] std::optional<nlohmann::json> currentState() const;

  [[nodiscard]] const std::string& name() const noexcept;

 private:
  struct State;
  std::shared_ptr<State> m_state;
};

}  // namespace velmora::bridge
