#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/linux/environment.hpp"

namespace velmora::platform {

// An environment that holds exactly the given variables.
inline EnvironmentLookup fakeEnvironment(
    std::map<std::string, std::string, std::less<>> variables) {
  // The lookup owns the map, so it may outlive the caller's variables.
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    // An unset variable gives nullopt, while one set to "" gives an empty string.
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

}  // namespace velmora::platform
