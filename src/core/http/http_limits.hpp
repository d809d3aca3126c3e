#pragma once

#include <cstddef>

namespace velmora::http {

// Devices answer with a status line and a handful of headers, and their largest reply, the full
// status of a multi-channel device, is a few KiB of JSON. These limits leave ample room for that
// and bound what a hostile or broken device can cost us: its time limit and these bytes, never
// unbounded memory.
inline constexpr std::size_t HEAD_LIMIT = 16 * 1024;
inline constexpr std::size_t BODY_LIMIT = 1024 * 1024;

// The read buffer holds unparsed input only; the whole reply head must fit in it at once.
inline constexpr std::size_t READ_BUFFER_LIMIT = HEAD_LIMIT;

}  // namespace velmora::http
