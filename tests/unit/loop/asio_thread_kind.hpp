#pragma once

#include <string>

namespace velmora::loop::testing {

// The name of the thread class that Asio's internal code uses, as seen by a file that includes
// the standard thread header before Asio, and by one that includes Asio alone.
std::string asioThreadKindAfterStdThread();
std::string asioThreadKindAsioAlone();

}  // namespace velmora::loop::testing
