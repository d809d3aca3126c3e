/*
 * Computes the answer to a Digest challenge and writes it out as a header value.
 * digestAuthorization calls digestResponse, which takes the kept user hash or derives one through
 * digestUserHash, then hashes it with the nonce, the count and the request's own hash. Both format
 * the count with formatNonceCount, so the nc that is hashed is the nc that is sent. Nothing is
 * kept between calls: counting the uses of a nonce is up to the caller.
 */
#include "core/auth/digest_authorization.hpp"

#include <initializer_list>

#include "core/auth/secret.hpp"
#include "core/crypto/sha256.hpp"

namespace velmora::auth {
namespace {

std::string hashHex(std::string_view text) { return crypto::toLowerHex(crypto::sha256(text)); }

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  bool first = true;
  for (const auto part : parts) {
    if (!first) text += ':';
    text += part;
    first = false;
  }
  return text;
}

// The same for texts made of the password or its hash: built in a Secret at its full size.
Secret joinedSecret(std::initializer_list<std::string_view> parts) {
  // Starts with one byte per part for the colons, one more than is written: parts of 5, 5 and 8
  // bytes reserve 21 and fill 20.
  std::size_t size = parts.size();
  for (const auto part : parts) size += part.size();
  Secret text;
  text.reserve(size);
  bool first = true;
  for (const auto part : parts) {
    if (!first) text.append(":");
    text.append(part);
    first = false;
  }
  return text;
}

std::string quoted(std::string_view value) {
  std::string text = "\"";
  for (const char c : value) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  text += '"';
  return text;
}

}  // namespace

std::string formatNonceCount(std::uint32_t count) {
  constexpr std::string_view DIGITS = "0123456789abcdef";
  std::string text(8, '0');
  // Fills from the last digit forward, four bits a turn: 26 gives 'a', then '1', then six zeros.
  // Eight turns use up all 32 bits.
  for (auto digit = text.rbegin(); digit != text.rend(); ++digit) {
    *digit = DIGITS[count & 0x0f];
    count >>= 4;
  }
  return text;
}

Secret digestUserHash(std::string_view user, std::string_view realm, std::string_view password) {
  // The user hash signs in to this device as well as the password does: neither it nor the
  // text it is made of stays behind in freed memory.
  return Secret(hashHex(joinedSecret({user, realm, password}).view()));
}

std::string digestResponse(const DigestChallenge& challenge, const DigestAnswer& answer) {
  // Declared out here because userHash may be a view into it until the final hash is done.
  Secret madeHere;
  if (answer.userHash.empty()) madeHere = digestUserHash(answer.user, challenge.realm, answer.password);
  const std::string_view userHash = answer.userHash.empty() ? madeHere.view() : answer.userHash;
  const auto requestHash = hashHex(joined({answer.method, answer.uri}));
  const auto nc = formatNonceCount(answer.nonceCount);
  return hashHex(
      joinedSecret({userHash, challenge.nonce, nc, answer.cnonce, "auth", requestHash})
          .view());
}

std::string digestAuthorization(const DigestChallenge& challenge, const DigestAnswer& answer) {
  std::string header = "Digest username=" + quoted(answer.user);
  header += ", realm=" + quoted(challenge.realm);
  header += ", nonce=" + quoted(challenge.nonce);
  header += ", uri=" + quoted(answer.uri);
  // These three values go out as bare tokens, without the quotes that the other parameters get.
  header += ", algorithm=SHA-256, qop=auth, nc=" + formatNonceCount(answer.nonceCount);
  header += ", cnonce=" + quoted(answer.cnonce);
  header += ", response=" + quoted(digestResponse(challenge, answer));
  if (challenge.opaque) header += ", opaque=" + quoted(*challenge.opaque);
  return header;
}

}  // namespace velmora::auth
