#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::shell {

// A view's state on its way from the core thread to the page.
struct ViewPush {
  std::string view;
  std::uint64_t number = 0;
  std::string stateJson;
};

// The pushes waiting for the GTK thread: only the latest of each view waits, so a GTK thread that
// falls behind hands the page the newest state and never a queue of old ones. Used from both
// threads.
class LatestPushes {
 public:
  // Keeps push as its view's latest, replacing one that still waits. True when none waited: the
  // caller then has the GTK thread take it; otherwise a take is already on its way.
  [[nodiscard]] bool offer(ViewPush push);

  // The latest push of view, if one waits; it waits no longer.
  [[nodiscard]] std::optional<ViewPush> take(std::string_view view);

 private:
  std::mutex m_mutex;
  std::map<std::string, ViewPush, std::less<>> m_waiting;
};

}  // namespace velmora::shell
