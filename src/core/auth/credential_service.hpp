#pragma once

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/auth/credentials.hpp"
#include "core/auth/keyring.hpp"
#include "core/auth/keyring_worker.hpp"
#include "core/auth/password_memory.hpp"
#include "core/loop/one_shot_value.hpp"

namespace velmora::auth {

// The devices' passwords: those known in this run (in memory) and those kept in the desktop
// keyring across runs, by device MAC. Every keyring call runs on the keyring worker; the
// service itself lives on the core loop.
class CredentialService {
 public:
  explicit CredentialService(std::shared_ptr<Keyring> keyring,
                             std::chrono::milliseconds lookupLimit = KEYRING_LOOKUP_LIMIT);
  CredentialService(const CredentialService&) = delete;
  CredentialService& operator=(const CredentialService&) = delete;
  ~CredentialService();

  [[nodiscard]] PasswordMemory& memory() noexcept { return m_memory; }
  [[nodiscard]] const PasswordMemory& memory() const noexcept { return m_memory; }

  // Looks the device up in the keyring once per run and keeps a password found there in
  // memory. Completes at once when the password is already known or was looked up before; a
  // caller that comes while the lookup is under way waits for the same answer. A lookup that
  // ran out of time counts as not made, and completes without a password.
  [[nodiscard]] boost::asio::awaitable<void> recall(std::string mac);

  // Stores the password in the keyring; false when no keyring took it.
  [[nodiscard]] boost::asio::awaitable<bool> remember(std::string mac, Credentials credentials);

  // Removes the device's password from the keyring, if it holds one; memory is left alone.
  [[nodiscard]] boost::asio::awaitable<void> unstore(std::string mac);

  // Drops the password from memory at once and from the keyring.
  [[nodiscard]] boost::asio::awaitable<void> forget(std::string mac);

 private:
  PasswordMemory m_memory;
  KeyringWorker m_keyring;
  // One entry per MAC looked up in this run; set once the lookup has ended.
  std::map<std::string, std::shared_ptr<loop::OneShotValue<bool>>, std::less<>> m_lookups;
  // A keyring answer that arrives after the service is gone must not touch it.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace velmora::auth
