/*
 * Keeps each device's credentials as an immutable shared object, so a request can hold on to what
 * find gave it while the map moves on. keep and drop change the map first and then announce it, so
 * subscribers already read the new state. settle quietly swaps the entry for one tied to the
 * accepted scheme.
 */
#include "core/auth/password_memory.hpp"

#include <utility>

#include "core/auth/digest_authorization.hpp"

namespace velmora::auth {

SharedCredentials PasswordMemory::find(std::string_view mac) const {
  const auto found = m_entries.find(mac);
  if (found == m_entries.end()) return nullptr;
  return found->second;
}

bool PasswordMemory::knows(std::string_view mac) const { return m_entries.find(mac) != m_entries.end(); }

void PasswordMemory::keep(const std::string& mac, Credentials credentials) {
  m_entries.insert_or_assign(mac, std::make_shared<const Credentials>(std::move(credentials)));
  m_changed.invoke();
}

void PasswordMemory::drop(std::string_view mac) {
  const auto found = m_entries.find(mac);
  if (found == m_entries.end()) return;
  m_entries.erase(found);
  m_changed.invoke();
}

namespace {

// Digest counts as settled only once a key exists: accepted without a realm, the entry stays open
// for a later settle that brings one.
bool settledAlready(const Credentials& credentials, AuthScheme scheme) {
  if (credentials.acceptedWith != scheme) return false;
  return scheme == AuthScheme::Basic || credentials.digestKey.has_value();
}

}  // namespace

void PasswordMemory::settle(std::string_view mac, const SharedCredentials& used, AuthScheme scheme,
                            const std::optional<std::string>& realm) {
  const auto found = m_entries.find(mac);
  // Compares pointers, not contents: keep makes a new object even for the same password, so an
  // answer to older credentials cannot alter newer ones.
  if (found == m_entries.end() || found->second != used || !used) return;
  if (settledAlready(*used, scheme)) return;
  Credentials settled{.user = used->user, .password = {}, .acceptedWith = scheme};
  if (scheme == AuthScheme::Digest && realm && !used->password.empty()) {
    settled.digestKey = DigestKey{*realm, digestUserHash(used->user, *realm, used->password.view())};
  } else {
    settled.password = used->password;
    settled.digestKey = used->digestKey;
  }
  // Nothing that a view shows depends on how the password is held: no change to announce.
  found->second = std::make_shared<const Credentials>(std::move(settled));
}

loop::Subscription PasswordMemory::subscribe(std::function<void()> changed) {
  return m_changed.add(std::move(changed));
}

}  // namespace velmora::auth
