#pragma once

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <memory>
#include <string>

#include "core/auth/keyring.hpp"

namespace velmora::auth {

// How long a lookup may wait for the keyring. A locked keyring shows its own unlock prompt and
// answers only when the user does; until then a protected device could not even offer to sign
// in. The limit is long enough for a keyring that answers at all (one that is started on demand
// takes a second or two) and short enough that the row soon offers to sign in instead.
inline constexpr std::chrono::milliseconds KEYRING_LOOKUP_LIMIT{10'000};

// Runs keyring calls one at a time on a thread of their own, so that a slow or absent keyring
// never holds up the core loop: the awaiting coroutine resumes on its own executor with the
// result. Without a keyring every call fails at once, and so does a call that throws. A lookup
// that has not been answered within its limit fails; the keyring call itself goes on, and its
// late answer is dropped. Destroying the worker never waits: a call under way (such as one that
// waits for the user at an unlock prompt) ends on its own thread, calls not yet started are
// dropped, and no answer reaches anyone any more.
class KeyringWorker {
 public:
  explicit KeyringWorker(std::shared_ptr<Keyring> keyring,
                         std::chrono::milliseconds lookupLimit = KEYRING_LOOKUP_LIMIT);
  KeyringWorker(const KeyringWorker&) = delete;
  KeyringWorker& operator=(const KeyringWorker&) = delete;
  ~KeyringWorker();

  [[nodiscard]] boost::asio::awaitable<KeyringLookup> lookup(std::string mac);
  [[nodiscard]] boost::asio::awaitable<KeyringStatus> store(std::string mac,
                                                            Credentials credentials);
  [[nodiscard]] boost::asio::awaitable<KeyringStatus> remove(std::string mac);

  // The calls waiting for the thread and the thread's end, shared with the thread.
  class Queue;

 private:
  std::shared_ptr<Keyring> m_keyring;
  std::chrono::milliseconds m_lookupLimit;
  std::shared_ptr<Queue> m_queue;
};

}  // namespace velmora::auth
