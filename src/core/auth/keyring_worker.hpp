#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/thread_pool.hpp>
#include <memory>
#include <string>

#include "core/auth/keyring.hpp"

namespace velmora::auth {

// Runs keyring calls one at a time on a thread of their own, so that a slow or absent keyring
// never holds up the core loop: the awaiting coroutine resumes on its own executor with the
// result. Without a keyring every call fails at once. Destroying the worker waits for a call
// that is under way and drops the ones not yet started.
class KeyringWorker {
 public:
  explicit KeyringWorker(std::shared_ptr<Keyring> keyring);
  KeyringWorker(const KeyringWorker&) = delete;
  KeyringWorker& operator=(const KeyringWorker&) = delete;
  ~KeyringWorker();

  [[nodiscard]] boost::asio::awaitable<KeyringLookup> lookup(std::string mac);
  [[nodiscard]] boost::asio::awaitable<KeyringStatus> store(std::string mac,
                                                            Credentials credentials);
  [[nodiscard]] boost::asio::awaitable<KeyringStatus> remove(std::string mac);

 private:
  std::shared_ptr<Keyring> m_keyring;
  boost::asio::thread_pool m_thread{1};
};

}  // namespace velmora::auth
