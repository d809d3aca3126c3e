#include "core/auth/keyring_worker.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <utility>

namespace velmora::auth {
namespace {

// Runs call(keyring) on the worker thread and resumes the caller on its own executor.
template <class Result, class Call>
boost::asio::awaitable<Result> onWorker(boost::asio::thread_pool& thread,
                                        const std::shared_ptr<Keyring>& keyring, Result absent,
                                        Call call) {
  if (!keyring) co_return absent;
  co_return co_await boost::asio::co_spawn(
      thread.get_executor(),
      [keyring, call = std::move(call)]() -> boost::asio::awaitable<Result> {
        co_return call(*keyring);
      },
      boost::asio::use_awaitable);
}

}  // namespace

KeyringWorker::KeyringWorker(std::shared_ptr<Keyring> keyring) : m_keyring(std::move(keyring)) {}

KeyringWorker::~KeyringWorker() {
  m_thread.stop();
  m_thread.join();
}

boost::asio::awaitable<KeyringLookup> KeyringWorker::lookup(std::string mac) {
  return onWorker(m_thread, m_keyring, KeyringLookup{KeyringStatus::failed, {}},
                  [mac = std::move(mac)](Keyring& keyring) { return keyring.lookup(mac); });
}

boost::asio::awaitable<KeyringStatus> KeyringWorker::store(std::string mac,
                                                           Credentials credentials) {
  return onWorker(m_thread, m_keyring, KeyringStatus::failed,
                  [mac = std::move(mac), credentials = std::move(credentials)](Keyring& keyring) {
                    return keyring.store(mac, credentials);
                  });
}

boost::asio::awaitable<KeyringStatus> KeyringWorker::remove(std::string mac) {
  return onWorker(m_thread, m_keyring, KeyringStatus::failed,
                  [mac = std::move(mac)](Keyring& keyring) { return keyring.remove(mac); });
}

}  // namespace velmora::auth
