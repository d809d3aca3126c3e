#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/auth/digest_challenge.hpp"
#include "core/auth/secret.hpp"

namespace velmora::auth {

// One answer to a Digest challenge (RFC 7616, SHA-256, qop "auth").
struct DigestAnswer {
  std::string_view user;
  std::string_view password;
  // SHA-256(user:realm:password) when it is kept instead of the password; it must be for the
  // challenge's realm. When given, password is not used.
  std::string_view userHash = {};
  std::string_view method;      // "GET"
  std::string_view uri;         // the request target exactly as sent
  std::uint32_t nonceCount = 1;  // how many times this nonce has been used, this use included
  std::string_view cnonce;      // the client's nonce, from a cryptographic random source
};

// SHA-256(user:realm:password) in lower-case hexadecimal: what signs in to the realm's device.
[[nodiscard]] Secret digestUserHash(std::string_view user, std::string_view realm,
                                    std::string_view password);

// response = SHA-256(SHA-256(user:realm:password):nonce:nc:cnonce:auth:SHA-256(method:uri)),
// in lower-case hexadecimal.
[[nodiscard]] std::string digestResponse(const DigestChallenge& challenge,
                                         const DigestAnswer& answer);

// The Authorization header value: Digest username, realm, nonce, uri, algorithm, qop, nc,
// cnonce, response and, when the challenge had one, opaque. Quoted values are escaped, so a
// realm or nonce holding a quote cannot end its parameter early.
[[nodiscard]] std::string digestAuthorization(const DigestChallenge& challenge,
                                              const DigestAnswer& answer);

// The nonce count as eight lower-case hexadecimal digits ("00000001").
[[nodiscard]] std::string formatNonceCount(std::uint32_t count);

}  // namespace velmora::auth
