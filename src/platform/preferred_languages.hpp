#pragma once

#include <string>
#include <vector>

namespace velmora::platform {

// The user's preferred interface languages as language tags (such as "de-DE"), most preferred
// first; empty when the system names none.
[[nodiscard]] std::vector<std::string> preferredLanguages();

}  // namespace velmora::platform
