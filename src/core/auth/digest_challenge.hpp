#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/auth/auth_challenge.hpp"

namespace velmora::auth {

// A Digest challenge that the program can answer: RFC 7616 with SHA-256 and qop "auth".
struct DigestChallenge {
  std::string realm;
  std::string nonce;
  std::optional<std::string> opaque;
  // The device refused an earlier answer only because its nonce had expired.
  bool stale = false;

  friend bool operator==(const DigestChallenge&, const DigestChallenge&) = default;
};

// Why no challenge of a reply can be answered.
enum class ChallengeProblem {
  Malformed,             // the WWW-Authenticate header does not parse, or there is none
  NotDigest,             // no Digest challenge at all (Basic only, say)
  UnsupportedAlgorithm,  // Digest, but not with SHA-256 (MD5, SHA-256-sess, none given)
  UnsupportedQop,        // Digest without qop "auth"
  MissingRealm,
  MissingNonce,
};

[[nodiscard]] std::string_view toString(ChallengeProblem problem) noexcept;

using DigestChoice = std::variant<DigestChallenge, ChallengeProblem>;

// Picks the first challenge of the reply's WWW-Authenticate headers that is Digest with
// SHA-256 and qop "auth". When there is none, names the problem of the most promising one: a
// Digest challenge's own fault before the absence of Digest.
[[nodiscard]] DigestChoice chooseDigestChallenge(const std::vector<std::string>& headers);

}  // namespace velmora::auth
