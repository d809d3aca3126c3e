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

  // Called after every change, so that views can show or hide what depends on a known password.
  [[nodiscard]] loop::Subscription subscribe(std::function<void()> changed);

 private:
  std::map<std::string, SharedCredentials, std::less<>> m_entries;
  loop::CallbackList<> m_changed;
};

}  // namespace velmora::auth
