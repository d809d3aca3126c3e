// Includes Asio before anything that could bring in <pthread.h>.
#include <boost/asio/detail/thread.hpp>
#include <typeinfo>

#include "asio_thread_kind.hpp"

namespace velmora::loop::testing {

std::string asioThreadKindAsioAlone() { return typeid(boost::asio::detail::thread).name(); }

}  // namespace velmora::loop::testing
