#pragma once

#include <string>

namespace velmora::project {

// A new id for a project, room or category: the current time in milliseconds since 1970 (UTC)
// in base 36 (digits 0-9 and a-z), a hyphen, and six random base-36 digits, as in
// "lrz4xk2c-9f0aqz". Ids are not checked for collisions; the random part makes them unlikely.
[[nodiscard]] std::string newId();

}  // namespace velmora::project
