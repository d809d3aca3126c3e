#include "x_window_watch.hpp"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <stdexcept>

namespace velmora::bench {
namespace {

// A window smaller than this is a helper of the toolkit, not the program's window.
constexpr int MIN_WINDOW_SIDE = 100;

// The watched window goes away with its program, and with it the damage object and every
// request still naming it; such failures are expected and only skip a picture, whereas Xlib's
// own handler would end the probe.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

int colourShift(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1UL) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

XWindowWatch::XWindowWatch() : m_display(XOpenDisplay(nullptr)) {
  if (m_display == nullptr) throw std::runtime_error("cannot open the X display");
  int damageError = 0;
  int major = 0;
  int minor = 0;
  int xtestEvent = 0;
  int xtestError = 0;
  if (!XDamageQueryExtension(m_display, &m_damageEvent, &damageError) ||
      !XTestQueryExtension(m_display, &xtestEvent, &xtestError, &major, &minor)) {
    throw std::runtime_error("the X server lacks the DAMAGE or XTEST extension");
  }
  XSetErrorHandler(&ignoreXError);
  XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
  XSync(m_display, False);
}

XWindowWatch::~XWindowWatch() {
  // Closing the connection frees the damage object, if its window has not taken it along.
  XCloseDisplay(m_display);
}

XWindowWatch::Event XWindowWatch::next(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    while (XPending(m_display) > 0) {
      XEvent event;
      XNextEvent(m_display, &event);
      if (event.type == MapNotify && m_window == 0 && !event.xmap.override_redirect) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, event.xmap.window, &attributes) == 0 ||
            attributes.width < MIN_WINDOW_SIDE || attributes.height < MIN_WINDOW_SIDE) {
          continue;
        }
        m_window = event.xmap.window;
        m_damage = XDamageCreate(m_display, m_window, XDamageReportNonEmpty);
        return Event::Mapped;
      }
      if (event.type == m_damageEvent + XDamageNotify) {
        // Clearing the damage re-arms the report for the next change.
        XDamageSubtract(m_display, m_damage, None, None);
        return Event::Damaged;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Event::Quiet;
    pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
  }
}

std::optional<Frame> XWindowWatch::grab() {
  if (m_window == 0) return std::nullopt;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(m_display, m_window, &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return std::nullopt;
  }
  XImage* image = XGetImage(m_display, m_window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  Frame frame{attributes.width, attributes.height, {}};
  frame.pixels.reserve(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
  const int red = colourShift(image->red_mask);
  const int green = colourShift(image->green_mask);
  const int blue = colourShift(image->blue_mask);
  // Xvfb's usual layout, 32 bits per pixel in host order, is read directly; anything else
  // pixel by pixel through Xlib.
  const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
  for (int y = 0; y < frame.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
    for (int x = 0; x < frame.width; ++x) {
      const unsigned long pixel = direct ? row[x] : XGetPixel(image, x, y);
      frame.pixels.push_back(
          static_cast<std::uint32_t>((((pixel & image->red_mask) >> red) << 16) |
                                     (((pixel & image->green_mask) >> green) << 8) |
                                     ((pixel & image->blue_mask) >> blue)));
    }
  }
  XDestroyImage(image);
  return frame;
}

void XWindowWatch::click(int x, int y) {
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), x, y, &rootX, &rootY,
                        &child);
  XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
  XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
  XFlush(m_display);
}

}  // namespace velmora::bench
