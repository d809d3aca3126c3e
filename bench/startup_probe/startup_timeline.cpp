/*
 * Condenses successive frame summaries into counts, background colours and the time of first
 * content.
 */
#include "startup_timeline.hpp"

#include <cstdio>

namespace velmora::bench {

std::string hexColour(std::uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(colour & 0xffffffU));
  return text;
}

bool StartupTimeline::add(double ms, const FrameSummary& summary) {
  ++m_frames;
  if (m_firstContentMs) return false;
  if (showsContent(summary)) {
    m_firstContentMs = ms;
    return true;
  }
  if (isWhitish(summary.dominant)) ++m_whiteBeforeContent;
  // Only neighbouring frames are compared, so white, dark, white adds three entries to
  // m_backgrounds.
  if (m_lastDominant == summary.dominant) return false;
  m_lastDominant = summary.dominant;
  m_backgrounds.push_back(hexColour(summary.dominant));
  return true;
}

}  // namespace velmora::bench
