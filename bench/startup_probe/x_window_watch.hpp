#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <optional>

#include "frame.hpp"

namespace velmora::bench {

// Watches the X display for the first top-level window that a program maps, then for every
// change drawn into it, and can click into it as a user would (XTest). Needs DISPLAY, the DAMAGE
// and the XTEST extensions; Xvfb has both.
class XWindowWatch {
 public:
  // Opens the display and starts listening for new top-level windows. Call it before the
  // program starts, so that no map is missed.
  XWindowWatch();
  XWindowWatch(const XWindowWatch&) = delete;
  XWindowWatch& operator=(const XWindowWatch&) = delete;
  ~XWindowWatch();

  enum class Event { Quiet, Mapped, Damaged };

  // Waits at most `limit` for the next event of interest (Quiet when none came). Mapped comes once, for the first
  // ordinary (not override-redirect) top-level window; Damaged for every change drawn into it
  // after that.
  [[nodiscard]] Event next(std::chrono::milliseconds limit);

  // The watched window's current picture; none before it is mapped or when it cannot be read.
  [[nodiscard]] std::optional<Frame> grab();

  // Presses and releases the first mouse button at a point of the watched window.
  void click(int x, int y);

 private:
  Display* m_display = nullptr;
  Window m_window = 0;
  Damage m_damage = 0;
  int m_damageEvent = 0;
};

}  // namespace velmora::bench
