#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/auth/secret.hpp"

namespace velmora::auth {

// What signs in to a device. Held in memory only: never written to a file, a view state, a log
// line or an error text. The keyring, through its own interface, is the one place it may go.
// How a device took a password. Digest never lets the password itself onto the network; Basic
// sends it as it is, readable by anyone on the way.
enum class AuthScheme { Basic, Digest };

// What a Digest answer is made of in place of the password: SHA-256(user:realm:password), good
// for the one realm (a later-generation device names itself there) and for no other device.
struct DigestKey {
  std::string realm;
  Secret userHash;

  friend bool operator==(const DigestKey&, const DigestKey&) = default;
};

struct Credentials {
  std::string user;
  // Empty once a device accepted it with Digest: from then on digestKey signs in instead, so the
  // password itself is no longer in memory.
  Secret password;
  // The scheme that a device accepted the password with; none while no device has accepted it
  // (a password just typed). One accepted with Digest is never sent with Basic: a device that
  // takes over the address and MAC of a later-generation device and claims the first
  // generation must not be able to read it.
  std::optional<AuthScheme> acceptedWith = std::nullopt;
  std::optional<DigestKey> digestKey = std::nullopt;

  friend bool operator==(const Credentials&, const Credentials&) = default;
};

// Credentials as the requests that use them hold them: one copy in memory, shared, never copied
// for a request.
using SharedCredentials = std::shared_ptr<const Credentials>;

// Later generations know one user only.
inline constexpr std::string_view DIGEST_USER = "admin";
// What first-generation devices are set up with, and what the sign-in form offers.
inline constexpr std::string_view DEFAULT_BASIC_USER = "admin";

}  // namespace velmora::auth
