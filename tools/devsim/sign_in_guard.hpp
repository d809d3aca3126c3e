#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "devsim/household.hpp"
#include "devsim/reply.hpp"

namespace velmora::devsim {

// The password of one simulated device and the check of every request but /shelly against it,
// as the devices do: the first generation wants HTTP Basic with its user name, later generations
// HTTP Digest (RFC 7616, SHA-256, qop auth, user "admin", the device id as realm). Nonces expire
// after the device's nonce lifetime or when told to; an answer to an expired nonce gets a new
// challenge with stale=true. The checks are written apart from the program's own client, so that
// a mistake there is not mirrored here.
class SignInGuard {
 public:
  using Clock = std::chrono::steady_clock;

  explicit SignInGuard(const DeviceSpec& spec);

  // Whether the device asks for a password (also a device described with auth but no password,
  // which nobody can sign in to).
  [[nodiscard]] bool protectedNow() const { return m_password.has_value() || m_lockedForGood; }

  // None when the request may be answered; otherwise the 401 the device sends instead.
  [[nodiscard]] std::optional<Reply> check(std::string_view target,
                                           std::string_view authorization, Clock::time_point now);

  // A new password (none lifts the protection); the first generation also takes a user name.
  void setPassword(std::optional<std::string> password, std::optional<std::string> user);

  // Every nonce handed out so far is expired from now on.
  void expireNonces() { m_nonces.clear(); }

  // Back to the description.
  void reset(const DeviceSpec& spec);

 private:
  struct NonceUse {
    Clock::time_point issued;
    std::uint32_t highestCount = 0;
  };

  [[nodiscard]] bool basicAccepted(std::string_view authorization) const;
  [[nodiscard]] Reply challenge(bool stale, Clock::time_point now);
  [[nodiscard]] std::optional<Reply> checkDigest(std::string_view target,
                                                 std::string_view authorization,
                                                 Clock::time_point now);

  bool m_firstGeneration = true;
  std::string m_model;
  std::string m_mac;
  std::string m_realm;
  std::chrono::milliseconds m_nonceLifetime{0};
  std::optional<std::string> m_password;
  std::string m_user;
  bool m_lockedForGood = false;
  std::map<std::string, NonceUse, std::less<>> m_nonces;
  std::uint64_t m_issued = 0;
};

}  // namespace velmora::devsim
