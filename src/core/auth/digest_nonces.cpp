#include "core/auth/digest_nonces.hpp"

#include <limits>

namespace velmora::auth {

std::optional<DigestNonces::Use> DigestNonces::nextUse(std::string_view mac) {
  const auto found = m_entries.find(mac);
  if (found == m_entries.end()) return std::nullopt;
  auto& entry = found->second;
  // The count may not wrap around: a device would take the repeat for a replay. Asking for a
  // new nonce instead costs one round trip.
  if (entry.used == std::numeric_limits<std::uint32_t>::max()) {
    m_entries.erase(found);
    return std::nullopt;
  }
  ++entry.used;
  return Use{entry.challenge, entry.used};
}

void DigestNonces::remember(const std::string& mac, DigestChallenge challenge) {
  m_entries.insert_or_assign(mac, Entry{std::move(challenge), 0});
}

void DigestNonces::forget(std::string_view mac) {
  const auto found = m_entries.find(mac);
  if (found != m_entries.end()) m_entries.erase(found);
}

std::optional<std::string> DigestNonces::realmOf(std::string_view mac) const {
  const auto found = m_entries.find(mac);
  if (found == m_entries.end()) return std::nullopt;
  return found->second.challenge.realm;
}

}  // namespace velmora::auth
