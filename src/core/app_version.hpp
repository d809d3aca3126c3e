#pragma once

#include <string_view>

namespace velmora {

// The application's version as the build configured it (for example "0.1.0").
[[nodiscard]] std::string_view appVersion() noexcept;

}  // namespace velmora
