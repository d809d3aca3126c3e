/*
 * Runs tables of WWW-Authenticate style header values through the two stages of reading a
 * challenge. The parser turns one header into schemes with their parameters, or into nothing. The
 * chooser takes all headers of a response and gives either the one Digest challenge that can be
 * answered or the reason why there is none.
 */
#include "core/auth/auth_challenge.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/auth/digest_challenge.hpp"

namespace velmora::auth {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Parameters keep their order and values keep their case, as TRUE shows; only parameter names are
// folded. One broken part makes the whole header yield nothing, not a partial list.
TEST(ParseChallenges, ReadsSchemesAndParameters) {
  struct Case {
    std::string header;
    std::optional<std::vector<AuthChallenge>> expected;
  };
  // A scheme alone is valid and has no parameters. Refused are an open quote, a missing comma, a
  // repeated name, a line break inside quotes, a missing value, and a header that holds no scheme.
  const Case cases[] = {
      {R"(Digest qop="auth", realm="shellyplus1-a8032ab12020", nonce="60dc59c6", algorithm=SHA-256)",
       {{{"Digest",
          Params{{"qop", "auth"},
                 {"realm", "shellyplus1-a8032ab12020"},
                 {"nonce", "60dc59c6"},
                 {"algorithm", "SHA-256"}}}}}},
      {R"(Basic realm="SHSW-1 #F3D101")", {{{"Basic", Params{{"realm", "SHSW-1 #F3D101"}}}}}},
      // A comma and an escaped quote inside quoted values belong to the value.
      {R"(Digest realm="a, \"b\" \\ c", nonce="x,y")",
       {{{"Digest", Params{{"realm", R"(a, "b" \ c)"}, {"nonce", "x,y"}}}}}},
      // Two challenges in one field; names fold to lower case, space around "=" is allowed.
      {R"(Basic realm="x", Digest REALM = "y", Nonce=n1,stale=TRUE)",
       {{{"Basic", Params{{"realm", "x"}}},
         {"Digest", Params{{"realm", "y"}, {"nonce", "n1"}, {"stale", "TRUE"}}}}}},
      {"Digest", {{{"Digest", Params{}}}}},
      {R"(Digest realm="unterminated)", std::nullopt},
      {R"(Digest realm="x" nonce="y")", std::nullopt},
      {R"(Digest realm="x", realm="y")", std::nullopt},
      {"Digest realm=\"line\r\nX-Injected: 1\"", std::nullopt},
      {R"(Digest realm=)", std::nullopt},
      {"", std::nullopt},
      {"   ,  ", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(parseChallenges(c.header), c.expected);
  }
}

// The expected value is either a challenge, with realm, nonce, opaque and stale in that order, or
// a problem. Comparing the two also tells apart which kind came out.
TEST(ChooseDigestChallenge, AcceptsOnlySha256WithQopAuth) {
  struct Case {
    const char* name;
    std::vector<std::string> headers;
    DigestChoice expected;
  };
  // Algorithm names match in any case, and qop may be a list as long as auth is in it. The order
  // of the headers doesn't decide: the SHA-256 offer is taken though MD5 comes first. A readable
  // header of another scheme outweighs a broken one, so that pair reports NotDigest; with no
  // header at all the result is Malformed.
  const Case cases[] = {
      {"a later-generation challenge",
       {R"(Digest qop="auth", realm="shellyplus1-a8032ab12020", nonce="60dc59c6", algorithm=SHA-256)"},
       DigestChallenge{"shellyplus1-a8032ab12020", "60dc59c6", std::nullopt, false}},
      {"stale and opaque",
       {R"(Digest realm="r", nonce="n2", opaque="o", stale=true, qop="auth,auth-int", algorithm="sha-256")"},
       DigestChallenge{"r", "n2", "o", true}},
      {"SHA-256 offered after MD5",
       {R"(Digest realm="r", nonce="n", qop="auth", algorithm=MD5)",
        R"(Digest realm="r", nonce="n", qop="auth", algorithm=SHA-256)"},
       DigestChallenge{"r", "n", std::nullopt, false}},
      {"MD5 only", {R"(Digest realm="r", nonce="n", qop="auth", algorithm=MD5)"},
       ChallengeProblem::UnsupportedAlgorithm},
      {"no algorithm means MD5", {R"(Digest realm="r", nonce="n", qop="auth")"},
       ChallengeProblem::UnsupportedAlgorithm},
      {"session variant", {R"(Digest realm="r", nonce="n", qop="auth", algorithm=SHA-256-sess)"},
       ChallengeProblem::UnsupportedAlgorithm},
      {"integrity only", {R"(Digest realm="r", nonce="n", qop="auth-int", algorithm=SHA-256)"},
       ChallengeProblem::UnsupportedQop},
      {"missing realm", {R"(Digest nonce="n", qop="auth", algorithm=SHA-256)"},
       ChallengeProblem::MissingRealm},
      {"missing nonce", {R"(Digest realm="r", qop="auth", algorithm=SHA-256)"},
       ChallengeProblem::MissingNonce},
      {"Basic is never taken for a later generation", {R"(Basic realm="r")"},
       ChallengeProblem::NotDigest},
      {"another scheme beside a broken header", {"Digest realm=\"", "Bearer realm=\"r\""},
       ChallengeProblem::NotDigest},
      {"no header at all", {}, ChallengeProblem::Malformed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseDigestChallenge(c.headers), c.expected);
  }
}

}  // namespace
}  // namespace velmora::auth
