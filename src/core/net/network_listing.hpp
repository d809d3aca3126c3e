#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/net/local_network.hpp"

namespace velmora::net {

// Why the machine's network interfaces could not be enumerated, as one text for the user.
struct ListingFailure {
  std::string message;

  friend bool operator==(const ListingFailure&, const ListingFailure&) = default;
};

// Every listed network, in the system's order, or why there is no list.
using LocalNetworksResult = std::variant<std::vector<LocalNetwork>, ListingFailure>;

// Enumerates the machine's networks afresh. The platform library supplies the real one
// (platform::listLocalNetworks); tests supply their own.
using NetworkLister = std::function<LocalNetworksResult()>;

}  // namespace velmora::net
