// Includes the standard thread header first, which with a posix-thread compiler on Windows
// brings in <pthread.h> before Asio's configuration is read.
#include <thread>
// The order is the point of this file.
#include <boost/asio/detail/thread.hpp>
#include <typeinfo>

#include "asio_thread_kind.hpp"

namespace velmora::loop::testing {

std::string asioThreadKindAfterStdThread() { return typeid(boost::asio::detail::thread).name(); }

}  // namespace velmora::loop::testing
