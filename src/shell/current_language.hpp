#pragma once

#include <string>

namespace velmora::shell {

// The language tag ("de-DE") of the process's message locale as GTK set it up, or "" when the
// locale names no language (C, POSIX).
[[nodiscard]] std::string currentLanguageTag();

}  // namespace velmora::shell
