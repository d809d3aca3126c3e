#pragma once

#include <string>
#include <string_view>

namespace velmora::auth {

// What signs in to a device. Held in memory only: never written to a file, a view state, a log
// line or an error text. The keyring, through its own interface, is the one place it may go.
struct Credentials {
  std::string user;
  std::string password;

  friend bool operator==(const Credentials&, const Credentials&) = default;
};

// Later generations know one user only.
inline constexpr std::string_view DIGEST_USER = "admin";
// What first-generation devices are set up with, and what the sign-in form offers.
inline constexpr std::string_view DEFAULT_BASIC_USER = "admin";

}  // namespace velmora::auth
