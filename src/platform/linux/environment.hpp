#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// Reads one environment variable: its value, or none when it is not set. The rules that read
// the environment take one of these, so that tests can hand them any environment.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The lookup of this process's own environment.
[[nodiscard]] EnvironmentLookup processEnvironment();

}  // namespace velmora::platform
