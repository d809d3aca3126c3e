#pragma once

#include <string>

#include "frame.hpp"

namespace velmora::bench {

// Writes the frame as an 8-bit RGB PNG; false when the file cannot be written.
[[nodiscard]] bool writePng(const Frame& frame, const std::string& path);

}  // namespace velmora::bench
