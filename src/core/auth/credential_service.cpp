#include "core/auth/credential_service.hpp"

#include <boost/asio/this_coro.hpp>
#include <boost/system/system_error.hpp>
#include <utility>

namespace velmora::auth {

CredentialService::CredentialService(std::shared_ptr<Keyring> keyring,
                                     std::chrono::milliseconds lookupLimit)
    : m_keyring(std::move(keyring), lookupLimit) {}

CredentialService::~CredentialService() { *m_alive = false; }

boost::asio::awaitable<void> CredentialService::recall(std::string mac) {
  if (m_memory.knows(mac)) co_return;
  if (const auto pending = m_lookups.find(mac); pending != m_lookups.end()) {
    const auto lookup = pending->second;
    try {
      co_await lookup->wait();
    } catch (const boost::system::system_error&) {
      // The service went away while the lookup ran; there is nothing left to wait for.
    }
    co_return;
  }
  const auto lookup =
      std::make_shared<loop::OneShotValue<bool>>(co_await boost::asio::this_coro::executor);
  m_lookups.emplace(mac, lookup);
  const std::weak_ptr<bool> alive = m_alive;
  auto found = co_await m_keyring.lookup(mac);
  if (alive.expired()) co_return;
  // A password typed while the keyring was being asked is newer than the stored one.
  if (found.status == KeyringStatus::Done && !m_memory.knows(mac)) {
    m_memory.keep(mac, std::move(found.credentials));
  }
  // A keyring that did not answer in time (it may wait for the user to unlock it) is asked
  // again at the next read, when it may well answer.
  if (found.status == KeyringStatus::TimedOut) m_lookups.erase(mac);
  lookup->set(true);
}

boost::asio::awaitable<bool> CredentialService::remember(std::string mac,
                                                         Credentials credentials) {
  co_return co_await m_keyring.store(std::move(mac), std::move(credentials)) ==
      KeyringStatus::Done;
}

boost::asio::awaitable<void> CredentialService::unstore(std::string mac) {
  // Nothing to tell anyone when it fails: the password was not to be kept anyway.
  (void)co_await m_keyring.remove(std::move(mac));
}

boost::asio::awaitable<void> CredentialService::forget(std::string mac) {
  m_memory.drop(mac);
  co_await unstore(std::move(mac));
}

}  // namespace velmora::auth
