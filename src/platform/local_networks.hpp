#pragma once

#include "core/net/network_listing.hpp"

namespace velmora::platform {

// Enumerates the machine's network interfaces afresh and answers one record for every IPv4
// address of an interface that is up, loopback and link-local addresses left out. A failed
// enumeration gives no partial list, only the failure.
[[nodiscard]] net::LocalNetworksResult listLocalNetworks();

}  // namespace velmora::platform
