#pragma once

#include <ostream>
#include <string>

#include "core/discovery/scan_settings.hpp"
#include "core/i18n/translate.hpp"

namespace velmora::cli {

// A scan's progress as one line on a terminal that rewrites itself ("Scanning 10.0.0.0/24 …
// 57/254"). On anything but a terminal it writes nothing at all, so that a script's log or a
// pipe gets no carriage returns.
class ScanProgressLine {
 public:
  ScanProgressLine(std::ostream& terminal, bool isTerminal, i18n::Translate t, std::string range);

  void show(const discovery::ScanProgress& progress);
  // Clears the line, so that what follows starts on a clean one.
  void finish();

 private:
  std::ostream& m_terminal;
  bool m_isTerminal;
  i18n::Translate m_t;
  std::string m_range;
  bool m_shown = false;
};

}  // namespace velmora::cli
