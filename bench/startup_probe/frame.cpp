#include "frame.hpp"

#include <algorithm>
#include <unordered_map>

namespace velmora::bench {
namespace {

// Fewer accent pixels than this are taken as noise (an antialiased edge of another colour).
constexpr std::size_t MIN_ACCENT_PIXELS = 40;
// A button is at least this tall; the active tab's underline is far thinner.
constexpr int MIN_BUTTON_HEIGHT = 16;

// The page area leaves out the top band (title bar, client-side decorations) and the frame.
Box pageArea(const Frame& frame) {
  const int left = frame.width / 20;
  const int top = frame.height / 8;
  return {left, top, frame.width - 2 * left, frame.height - top - frame.height / 20};
}

}  // namespace

FrameSummary summarize(const Frame& frame) {
  FrameSummary summary;
  if (frame.width == 0 || frame.height == 0) return summary;
  std::unordered_map<std::uint32_t, std::size_t> counts;
  const Box area = pageArea(frame);
  std::size_t total = 0;
  for (int y = area.y; y < area.y + area.height; y += 2) {
    for (int x = area.x; x < area.x + area.width; x += 2) {
      ++counts[frame.at(x, y)];
      ++total;
    }
  }
  for (const auto& [colour, count] : counts) {
    if (count > static_cast<std::size_t>(summary.dominantShare)) {
      summary.dominant = colour;
      summary.dominantShare = static_cast<double>(count);
    }
  }
  summary.dominantShare = total == 0 ? 0 : summary.dominantShare / static_cast<double>(total);
  summary.accentPixels = static_cast<std::size_t>(
      std::count(frame.pixels.begin(), frame.pixels.end(), ACCENT));
  return summary;
}

bool showsContent(const FrameSummary& summary) { return summary.accentPixels >= MIN_ACCENT_PIXELS; }

bool isWhitish(std::uint32_t colour) {
  const auto channel = [colour](int shift) { return (colour >> shift) & 0xffU; };
  return channel(16) >= 0xe8 && channel(8) >= 0xe8 && channel(0) >= 0xe8;
}

std::optional<Box> findPrimaryButton(const Frame& frame) {
  int left = frame.width;
  int right = -1;
  int top = frame.height;
  int bottom = -1;
  for (int x = 0; x < frame.width; ++x) {
    // The longest vertical run of accent pixels in this column.
    int run = 0;
    int best = 0;
    int bestEnd = 0;
    for (int y = 0; y < frame.height; ++y) {
      run = frame.at(x, y) == ACCENT ? run + 1 : 0;
      if (run > best) {
        best = run;
        bestEnd = y;
      }
    }
    if (best < MIN_BUTTON_HEIGHT) continue;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, bestEnd - best + 1);
    bottom = std::max(bottom, bestEnd);
  }
  if (right < 0) return std::nullopt;
  return Box{left, top, right - left + 1, bottom - top + 1};
}

std::size_t accentPixelsIn(const Frame& frame, const Box& box) {
  std::size_t count = 0;
  for (int y = box.y; y < box.y + box.height && y < frame.height; ++y) {
    for (int x = box.x; x < box.x + box.width && x < frame.width; ++x) {
      if (frame.at(x, y) == ACCENT) ++count;
    }
  }
  return count;
}

}  // namespace velmora::bench
