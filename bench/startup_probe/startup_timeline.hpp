#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame.hpp"

namespace velmora::bench {

// What the window showed from the moment it was mapped until its first content: every colour
// that filled the page area on the way, and how many of those frames were white.
class StartupTimeline {
 public:
  // Takes one frame captured `ms` after the program started; true when it differs in kind from
  // the one before (another background colour, or the first content) and so deserves a picture.
  bool add(double ms, const FrameSummary& summary);

  [[nodiscard]] std::optional<double> firstContentMs() const { return m_firstContentMs; }
  [[nodiscard]] std::size_t frames() const { return m_frames; }
  [[nodiscard]] std::size_t whiteFramesBeforeContent() const { return m_whiteBeforeContent; }
  // The page area's colour in each distinct frame before the first content, in order, as hex
  // (such as "16191a"); an empty list when the first frame already had content.
  [[nodiscard]] const std::vector<std::string>& backgroundsBeforeContent() const {
    return m_backgrounds;
  }

 private:
  std::size_t m_frames = 0;
  std::size_t m_whiteBeforeContent = 0;
  std::vector<std::string> m_backgrounds;
  std::optional<std::uint32_t> m_lastDominant;
  std::optional<double> m_firstContentMs;
};

[[nodiscard]] std::string hexColour(std::uint32_t colour);

}  // namespace velmora::bench
