#pragma once

#include <string>

namespace velmora::platform {

// The system's message for an error code followed by " (os error <code>)", for example
// "Permission denied (os error 13)".
[[nodiscard]] std::string osErrorText(int code);

}  // namespace velmora::platform
