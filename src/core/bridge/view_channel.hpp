#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace velmora::bridge {

// Hands a view's whole state, as JSON text, to the page. Called on the core loop; the shell
// carries the text to the GTK thread.
using PushSink = std::function<void(std::string_view view, std::string stateJson)>;

// Builds a view's current state from the values the view model reads.
using StateBuilder = std::function<nlohmann::json()>;

// Pushes of one view are at least this far apart: one frame.
inline constexpr std::chrono::milliseconds MIN_PUSH_INTERVAL{16};

// The way from one view model to the page. A change only marks the view dirty; one flush is
// posted for any number of changes, so a burst gives one push. Lives on the core loop.
class ViewChannel {
 public:
  ViewChannel(boost::asio::any_io_executor executor, std::string name, StateBuilder builder,
              PushSink sink);
  ViewChannel(const ViewChannel&) = delete;
  ViewChannel& operator=(const ViewChannel&) = delete;
  // A flush still posted is dropped.
  ~ViewChannel();

  // Marks the state changed; a flush follows no sooner than MIN_PUSH_INTERVAL after the last push.
  void markDirty();

  // Pushes the current state at once, whether changed or not (the page asked for every state).
  // A flush already posted then finds nothing left to do.
  void pushNow();

  [[nodiscard]] const std::string& name() const noexcept;

 private:
  struct State;
  std::shared_ptr<State> m_state;
};

}  // namespace velmora::bridge
