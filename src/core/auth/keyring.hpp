#pragma once

#include <string_view>

#include "core/auth/credentials.hpp"

namespace velmora::auth {

enum class KeyringStatus {
  Done,      // stored, removed (also when nothing was there) or found
  NotFound,  // a lookup found nothing for the device
  Failed,    // no keyring answered, or it refused
  TimedOut,  // a lookup that the keyring did not answer in time (it may wait at an unlock prompt)
};

struct KeyringLookup {
  KeyringStatus status = KeyringStatus::NotFound;
  Credentials credentials;  // only with done
};

// The desktop's password store, by device MAC: libsecret (Secret Service) on Linux, Credential
// Manager on Windows. Every call blocks until the keyring answers, so the core makes them only
// on its keyring worker (KeyringWorker), never on the core loop or the window's thread.
class Keyring {
 public:
  Keyring() = default;
  Keyring(const Keyring&) = delete;
  Keyring& operator=(const Keyring&) = delete;
  virtual ~Keyring() = default;

  [[nodiscard]] virtual KeyringLookup lookup(std::string_view mac) = 0;
  // Replaces whatever was stored for the device.
  [[nodiscard]] virtual KeyringStatus store(std::string_view mac,
                                            const Credentials& credentials) = 0;
  [[nodiscard]] virtual KeyringStatus remove(std::string_view mac) = 0;
};

}  // namespace velmora::auth
