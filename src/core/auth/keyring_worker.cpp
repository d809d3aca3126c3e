#include "core/auth/keyring_worker.hpp"

#include <boost/asio/async_result.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <functional>
#include <utility>

namespace velmora::auth {
namespace {

// Runs call on the worker thread, then hands the result to the waiting coroutine on its own
// executor. Written as a plain initiating function: the call's arguments travel in ordinary
// closures, never as coroutine parameters.
template <class Result>
boost::asio::awaitable<Result> onWorker(boost::asio::thread_pool& thread,
                                        std::shared_ptr<Keyring> keyring,
                                        std::function<Result(Keyring&)> call) {
  return boost::asio::async_initiate<const boost::asio::use_awaitable_t<>&, void(Result)>(
      [&thread](auto handler, std::shared_ptr<Keyring> keyring,
                std::function<Result(Keyring&)> call) {
        auto caller = boost::asio::make_work_guard(handler);
        boost::asio::post(thread, [handler = std::move(handler), caller = std::move(caller),
                                   keyring = std::move(keyring), call = std::move(call)]() mutable {
          Result result = call(*keyring);
          const auto executor = caller.get_executor();
          boost::asio::post(executor, [handler = std::move(handler),
                                       result = std::move(result)]() mutable {
            std::move(handler)(std::move(result));
          });
        });
      },
      boost::asio::use_awaitable, std::move(keyring), std::move(call));
}

// Without a keyring there is nothing to wait for. No parameters: the results are built inside.
boost::asio::awaitable<KeyringLookup> lookupFailed() {
  co_return KeyringLookup{KeyringStatus::Failed, {}};
}

boost::asio::awaitable<KeyringStatus> callFailed() { co_return KeyringStatus::Failed; }

}  // namespace

KeyringWorker::KeyringWorker(std::shared_ptr<Keyring> keyring) : m_keyring(std::move(keyring)) {}

KeyringWorker::~KeyringWorker() {
  m_thread.stop();
  m_thread.join();
}

boost::asio::awaitable<KeyringLookup> KeyringWorker::lookup(std::string mac) {
  if (!m_keyring) return lookupFailed();
  return onWorker<KeyringLookup>(
      m_thread, m_keyring, [mac = std::move(mac)](Keyring& keyring) { return keyring.lookup(mac); });
}

boost::asio::awaitable<KeyringStatus> KeyringWorker::store(std::string mac,
                                                           Credentials credentials) {
  if (!m_keyring) return callFailed();
  return onWorker<KeyringStatus>(
      m_thread, m_keyring,
      [mac = std::move(mac), credentials = std::move(credentials)](Keyring& keyring) {
        return keyring.store(mac, credentials);
      });
}

boost::asio::awaitable<KeyringStatus> KeyringWorker::remove(std::string mac) {
  if (!m_keyring) return callFailed();
  return onWorker<KeyringStatus>(
      m_thread, m_keyring, [mac = std::move(mac)](Keyring& keyring) { return keyring.remove(mac); });
}

}  // namespace velmora::auth
