/*
 * Decides whether a request is signed in and builds the 401 that answers it when it is not. On a
 * protected device, check goes either to a Basic comparison or to checkDigest. Digest refusals go
 * through challenge, which stores the nonce it hands out; a later request must name a stored nonce
 * with a higher count than the last one accepted for it. That map is the state shared between
 * requests, and a new password or a reset empties it.
 */
#include "devsim/sign_in_guard.hpp"

#include <algorithm>
#include <boost/beast/core/detail/base64.hpp>
#include <charconv>

#include "devsim/device_api.hpp"
#include "devsim/digest_fields.hpp"

namespace velmora::devsim {
namespace {

// Enough for every client that asks at once; the oldest nonce makes room for a new one.
constexpr std::size_t NONCE_LIMIT = 64;

// Rejects text that is not base64 throughout. "YQ==" passes because the decoder reads 2 characters
// and the padding is 2, together the full 4; a foreign character stops the decoder early and the
// sum falls short.
std::optional<std::string> decodeBase64(std::string_view text) {
  namespace base64 = boost::beast::detail::base64;
  std::string decoded(base64::decoded_size(text.size()), '\0');
  const auto [written, read] = base64::decode(decoded.data(), text.data(), text.size());
  // The decoder stops at the padding; everything before it must have been base64.
  const auto padding = text.size() - std::min(text.size(), text.find_last_not_of('=') + 1);
  if (padding > 2 || read + padding != text.size()) return std::nullopt;
  decoded.resize(written);
  return decoded;
}

// Takes exactly 8 hex digits, which fit 32 bits without overflow: "0000000a" gives 10, while "a"
// gives none.
std::optional<std::uint32_t> parseNonceCount(std::string_view text) {
  std::uint32_t count = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count, 16);
  if (text.size() != 8 || ec != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return count;
}

Reply unauthorized(bool firstGeneration) {
  return firstGeneration ? textReply(401, "401 Unauthorized")
                         : jsonReply({{"code", 401}, {"message", "Unauthorized"}}, 401);
}

}  // namespace

SignInGuard::SignInGuard(const DeviceSpec& spec) { reset(spec); }

void SignInGuard::reset(const DeviceSpec& spec) {
  m_firstGeneration = spec.firstGeneration();
  m_model = spec.model;
  m_mac = spec.mac;
  m_realm = m_firstGeneration ? std::string() : deviceId(spec);
  m_nonceLifetime = std::chrono::milliseconds(spec.nonceLifetimeMs);
  m_password = spec.password;
  m_user = spec.user;
  m_lockedForGood = spec.auth && !spec.password;
  // m_issued is left counting, so the nonces made after a reset are not repeats of earlier ones.
  m_nonces.clear();
}

void SignInGuard::setPassword(std::optional<std::string> password,
                              std::optional<std::string> user) {
  m_password = std::move(password);
  if (user) m_user = std::move(*user);
  m_lockedForGood = false;
  m_nonces.clear();
}

std::optional<Reply> SignInGuard::check(std::string_view target, std::string_view authorization,
                                        Clock::time_point now) {
  if (!protectedNow()) return std::nullopt;
  if (m_firstGeneration) {
    // A device locked for good has no password to compare with, so it falls through to the refusal
    // whatever was sent. The test also guards the dereference in basicAccepted.
    if (m_password && basicAccepted(authorization)) return std::nullopt;
    Reply refused = unauthorized(true);
    // The realm takes the MAC from its seventh character on: "A1B2C3D4E5F6" contributes "D4E5F6".
    refused.headers.emplace_back("WWW-Authenticate",
                                 "Basic realm=\"" + m_model + " #" + m_mac.substr(6) + "\"");
    return refused;
  }
  return checkDigest(target, authorization, now);
}

bool SignInGuard::basicAccepted(std::string_view authorization) const {
  constexpr std::string_view SCHEME = "Basic ";
  if (!authorization.starts_with(SCHEME)) return false;
  const auto pair = decodeBase64(authorization.substr(SCHEME.size()));
  // Comparing the joined pair avoids splitting at a colon, which the password may itself contain.
  return pair && *pair == m_user + ":" + *m_password;
}

Reply SignInGuard::challenge(bool stale, Clock::time_point now) {
  if (m_nonces.size() >= NONCE_LIMIT) {
    auto oldest = m_nonces.begin();
    for (auto it = m_nonces.begin(); it != m_nonces.end(); ++it) {
      if (it->second.issued < oldest->second.issued) oldest = it;
    }
    m_nonces.erase(oldest);
  }
  // The counter rises with each challenge, so two challenges in the same instant still hash
  // different text.
  const std::string nonce = sha256Hex(m_mac + "/" + std::to_string(++m_issued)).substr(0, 24);
  m_nonces.insert_or_assign(nonce, NonceUse{now, 0});
  Reply refused = unauthorized(false);
  refused.headers.emplace_back("WWW-Authenticate", "Digest qop=\"auth\", realm=\"" + m_realm +
                                                       "\", nonce=\"" + nonce +
                                                       "\", algorithm=SHA-256" +
                                                       (stale ? ", stale=true" : ""));
  return refused;
}

std::optional<Reply> SignInGuard::checkDigest(std::string_view target,
                                              std::string_view authorization,
                                              Clock::time_point now) {
  const auto fields = parseDigestFields(authorization);
  if (!fields || !m_password) return challenge(false, now);
  const auto field = [&fields](const char* name) -> std::string {
    const auto found = fields->find(name);
    return found == fields->end() ? std::string() : found->second;
  };
  const auto count = parseNonceCount(field("nc"));
  // The uri field has to match the whole target, query included, because the hash below is made
  // from the target itself. A missing field reads as empty and fails its comparison.
  const bool wellFormed = field("username") == "admin" && field("realm") == m_realm &&
                          field("uri") == target && field("algorithm") == "SHA-256" &&
                          field("qop") == "auth" && count && !field("cnonce").empty();
  if (!wellFormed) return challenge(false, now);

  const auto userHash = sha256Hex("admin:" + m_realm + ":" + *m_password);
  // The method is fixed, so a response computed for anything but GET does not match.
  const auto requestHash = sha256Hex("GET:" + std::string(target));
  const auto expected = sha256Hex(userHash + ":" + field("nonce") + ":" + field("nc") + ":" +
                                  field("cnonce") + ":auth:" + requestHash);
  if (field("response") != expected) return challenge(false, now);

  // The password is right; only the nonce can still be refused, and then it is called stale.
  const auto nonce = m_nonces.find(field("nonce"));
  const bool expired = nonce == m_nonces.end() || now - nonce->second.issued > m_nonceLifetime;
  // An unknown nonce counts as expired, which keeps the second test from reading past the map's
  // end. Counts must rise strictly: after 5 is accepted, 5 and 4 are refused and 6 passes. As
  // highestCount starts at 0, a first count of 0 is refused too.
  if (expired || *count <= nonce->second.highestCount) {
    if (nonce != m_nonces.end() && expired) m_nonces.erase(nonce);
    return challenge(true, now);
  }
  nonce->second.highestCount = *count;
  return std::nullopt;
}

}  // namespace velmora::devsim
