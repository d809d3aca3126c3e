#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/net/local_network.hpp"

namespace velmora::platform {

// Why the machine's network interfaces could not be enumerated, as one text for the user.
struct ListingFailure {
  std::string message;

  friend bool operator==(const ListingFailure&, const ListingFailure&) = default;
};

using LocalNetworksResult = std::variant<std::vector<net::LocalNetwork>, ListingFailure>;

// Enumerates the machine's network interfaces afresh and answers one record for every IPv4
// address of an interface that is up, loopback and link-local addresses left out. A failed
// enumeration gives no partial list, only the failure.
[[nodiscard]] LocalNetworksResult listLocalNetworks();

}  // namespace velmora::platform
