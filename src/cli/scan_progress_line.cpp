/*
 * Redraws scan progress in place by clearing the terminal line before each new text, and remembers
 * whether anything was drawn so that finish() clears only a line that show() wrote.
 */
#include "cli/scan_progress_line.hpp"

#include <utility>

namespace velmora::cli {
namespace {

// Back to the start of the line, then erase to its end.
constexpr std::string_view CLEAR_LINE = "\r\x1b[K";

}  // namespace

ScanProgressLine::ScanProgressLine(std::ostream& terminal, bool isTerminal, i18n::Translate t,
                                   std::string range)
    : m_terminal(terminal),
      m_isTerminal(isTerminal),
      m_t(std::move(t)),
      m_range(std::move(range)) {}

void ScanProgressLine::show(const discovery::ScanProgress& progress) {
  if (!m_isTerminal) return;
  // No line break is written, so the cursor stays on this line for the next clear, and the flush
  // makes the text appear at once.
  m_terminal << CLEAR_LINE
             << m_t("cli.progress", {{"range", m_range},
                                     {"done", std::to_string(progress.done)},
                                     {"total", std::to_string(progress.total)}})
             << std::flush;
  m_shown = true;
}

void ScanProgressLine::finish() {
  if (m_shown) m_terminal << CLEAR_LINE << std::flush;
  m_shown = false;
}

}  // namespace velmora::cli
