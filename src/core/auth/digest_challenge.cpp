/*
 * Searches the WWW-Authenticate headers of one reply for a Digest challenge to answer.
 * chooseDigestChallenge parses each header, passes over other schemes and hands Digest challenges
 * to readDigest, which returns either the filled-in challenge or the first fault it meets. The
 * first usable challenge ends the search. Until then the faults are ranked and the highest is
 * kept, to be returned if nothing usable turns up.
 */
#include "core/auth/digest_challenge.hpp"

#include "core/auth/ascii_text.hpp"

namespace velmora::auth {
namespace {

// qop is a comma-separated list of options, such as "auth,auth-int".
bool offersQopAuth(std::string_view list) {
  while (!list.empty()) {
    const auto comma = list.find(',');
    // Without a comma the position is npos, and substr takes all that is left.
    auto option = list.substr(0, comma);
    while (!option.empty() && (option.front() == ' ' || option.front() == '\t')) {
      option.remove_prefix(1);
    }
    while (!option.empty() && (option.back() == ' ' || option.back() == '\t')) {
      option.remove_suffix(1);
    }
    // Compares the whole option, so "auth-int" alone does not count, while "auth-int, auth"
    // matches on its second turn.
    if (equalsIgnoringCase(option, "auth")) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// The order of the checks decides which fault is named: with MD5 and no realm, it is the
// algorithm.
DigestChoice readDigest(const AuthChallenge& challenge) {
  // Without an algorithm parameter a challenge means MD5, which is not answered.
  const auto algorithm = challenge.param("algorithm");
  if (!algorithm || !equalsIgnoringCase(*algorithm, "SHA-256")) {
    return ChallengeProblem::UnsupportedAlgorithm;
  }
  const auto qop = challenge.param("qop");
  if (!qop || !offersQopAuth(*qop)) return ChallengeProblem::UnsupportedQop;
  const auto realm = challenge.param("realm");
  if (!realm) return ChallengeProblem::MissingRealm;
  const auto nonce = challenge.param("nonce");
  // An empty nonce counts as missing, whereas an empty realm is accepted above.
  if (!nonce || nonce->empty()) return ChallengeProblem::MissingNonce;
  DigestChallenge digest{std::string(*realm), std::string(*nonce), std::nullopt, false};
  if (const auto opaque = challenge.param("opaque")) digest.opaque = std::string(*opaque);
  if (const auto stale = challenge.param("stale")) digest.stale = equalsIgnoringCase(*stale, "true");
  return digest;
}

int rank(ChallengeProblem problem) {
  switch (problem) {
    case ChallengeProblem::Malformed:
      return 0;
    case ChallengeProblem::NotDigest:
      return 1;
    default:
      return 2;
  }
}

}  // namespace

std::string_view toString(ChallengeProblem problem) noexcept {
  switch (problem) {
    case ChallengeProblem::Malformed:
      return "malformed";
    case ChallengeProblem::NotDigest:
      return "notDigest";
    case ChallengeProblem::UnsupportedAlgorithm:
      return "unsupportedAlgorithm";
    case ChallengeProblem::UnsupportedQop:
      return "unsupportedQop";
    case ChallengeProblem::MissingRealm:
      return "missingRealm";
    case ChallengeProblem::MissingNonce:
      return "missingNonce";
  }
  return "malformed";
}

DigestChoice chooseDigestChallenge(const std::vector<std::string>& headers) {
  std::optional<ChallengeProblem> problem;
  // Keeps the problem that says the most: a Digest challenge's own fault, then the absence of
  // Digest, then a header that does not parse.
  const auto note = [&problem](ChallengeProblem found) {
    // Only a higher rank replaces the kept problem, so the first of equals stays: after Basic (1)
    // and Digest with MD5 (2), a Digest without qop (2) changes nothing.
    if (!problem || rank(found) > rank(*problem)) problem = found;
  };
  for (const auto& header : headers) {
    const auto challenges = parseChallenges(header);
    if (!challenges) {
      // One unreadable header does not end the search; a later one may still hold a usable
      // challenge.
      note(ChallengeProblem::Malformed);
      continue;
    }
    for (const auto& challenge : *challenges) {
      if (!challenge.isScheme("Digest")) {
        note(ChallengeProblem::NotDigest);
        continue;
      }
      auto choice = readDigest(challenge);
      if (std::holds_alternative<DigestChallenge>(choice)) return choice;
      note(std::get<ChallengeProblem>(choice));
    }
  }
  // No problem was noted if there were no headers or they held no challenges.
  return problem.value_or(ChallengeProblem::Malformed);
}

}  // namespace velmora::auth
