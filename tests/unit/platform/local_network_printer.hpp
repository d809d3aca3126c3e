#pragma once

#include <ostream>

#include "core/net/local_network.hpp"

namespace velmora::net {

// Lets a failed comparison show the records instead of their bytes.
inline void PrintTo(const LocalNetwork& network, std::ostream* out) {
  *out << '{' << network.interface << ", " << network.ip << ", " << network.netmask << ", "
       << static_cast<unsigned>(network.prefixLen) << '}';
}

}  // namespace velmora::net
