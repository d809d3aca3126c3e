#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmora::bench {

// One captured picture of a window, pixels as 0xRRGGBB, row by row.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  [[nodiscard]] std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// What a frame shows, judged without knowing how the program draws it: the colour that covers
// most of the page area (the window without its title bar and border) and how many pixels carry
// the accent colour, which every complete first view shows (the active tab, the primary button).
struct FrameSummary {
  std::uint32_t dominant = 0;
  double dominantShare = 0;
  std::size_t accentPixels = 0;
};

// The accent colour of the stylesheet; the page draws it unblended only once it has content.
inline constexpr std::uint32_t ACCENT = 0x2fc883;

[[nodiscard]] FrameSummary summarize(const Frame& frame);

// Whether a frame shows content rather than a bare background.
[[nodiscard]] bool showsContent(const FrameSummary& summary);

// Whether the colour is white or nearly so: what a window shows in dark mode must never be.
[[nodiscard]] bool isWhitish(std::uint32_t colour);

// The largest filled accent area, the primary button: columns with a tall run of accent pixels.
// None when no such area is on screen.
[[nodiscard]] std::optional<Box> findPrimaryButton(const Frame& frame);

// Accent pixels inside `box`: many while the button is enabled, few while it is drawn disabled
// at reduced opacity.
[[nodiscard]] std::size_t accentPixelsIn(const Frame& frame, const Box& box);

}  // namespace velmora::bench
