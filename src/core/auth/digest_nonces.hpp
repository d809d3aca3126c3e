#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/auth/digest_challenge.hpp"

namespace velmora::auth {

// The last Digest nonce of each device, so that a request answers it at once instead of costing
// a 401 round trip first. Keyed by the device's MAC. Lives on the core loop.
class DigestNonces {
 public:
  struct Use {
    DigestChallenge challenge;
    std::uint32_t nonceCount;  // this use included
  };

  // The device's remembered challenge with its use counted; none when none is remembered.
  [[nodiscard]] std::optional<Use> nextUse(std::string_view mac);

  // Remembers a new challenge of the device; its nonce has not been used yet.
  void remember(const std::string& mac, DigestChallenge challenge);

  void forget(std::string_view mac);

  // The realm of the device's remembered challenge; none when none is remembered.
  [[nodiscard]] std::optional<std::string> realmOf(std::string_view mac) const;

 private:
  struct Entry {
    DigestChallenge challenge;
    std::uint32_t used = 0;
  };

  std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace velmora::auth
