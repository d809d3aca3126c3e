#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/auth/credentials.hpp"
#include "core/loop/callback_list.hpp"
#include "core/loop/subscription.hpp"

namespace velmora::auth {

// The passwords known in this run, by device MAC. This is the only place the core keeps them;
// nothing here is ever written out. Lives on the core loop.
class PasswordMemory {
 public:
  // The device's credentials, the one copy kept here (it stays with a request that holds it even
  // when it is dropped meanwhile); none when the password is not known.
  [[nodiscard]] SharedCredentials find(std::string_view mac) const;
  [[nodiscard]] bool knows(std::string_view mac) const;

  void keep(const std::string& mac, Credentials credentials);
  void drop(std::string_view mac);

  // The device accepted `used`, the credentials it was sent, with `scheme`; for Digest, under
  // `realm`. From then on they are never sent with another scheme, and a Digest password is kept
  // as its key for that realm instead of as itself. Does nothing when the device's credentials
  // were replaced or dropped since `used` was handed out, or were settled already.
  void settle(std::string_view mac, const SharedCredentials& used, AuthScheme scheme,
              const std::optional<std::string>& realm);

  // Called after every change, so that views can show or hide what depends on a known password.
  [[nodiscard]] loop::Subscription subscribe(std::function<void()> changed);

 private:
  std::map<std::string, SharedCredentials, std::less<>> m_entries;
  loop::CallbackList<> m_changed;
};

}  // namespace velmora::auth
