/*
 * Checks the Digest answer against the published SHA-256 example and then against small changes to
 * it. The response hash and the full header are tested separately, since the header also carries
 * fields that the hash leaves out. Each test that needs other values changes its own copy of the
 * shared example.
 */
#include "core/auth/digest_authorization.hpp"

#include <gtest/gtest.h>

namespace velmora::auth {
namespace {

// RFC 7616, section 3.9.1, the SHA-256 example.
const DigestChallenge RFC_CHALLENGE{"http-auth@example.org",
                                    "7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v",
                                    "FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS", false};
const DigestAnswer RFC_ANSWER{.user = "Mufasa",
                              .password = "Circle of Life",
                              .method = "GET",
                              .uri = "/dir/index.html",
                              .nonceCount = 1,
                              .cnonce = "f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ"};

// The header text is compared as a whole, so the order of the fields and which of them are quoted
// count too: algorithm, qop and nc stand without quotes.
TEST(DigestAuthorization, MatchesTheSha256ExampleOfRfc7616) {
  EXPECT_EQ(digestResponse(RFC_CHALLENGE, RFC_ANSWER),
            "753927fa0e85d155564e2e272a28d1802ca10daf4496794697cf8db5856cb6c1");
  EXPECT_EQ(digestAuthorization(RFC_CHALLENGE, RFC_ANSWER),
            "Digest username=\"Mufasa\", realm=\"http-auth@example.org\", "
            "nonce=\"7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v\", uri=\"/dir/index.html\", "
            "algorithm=SHA-256, qop=auth, nc=00000001, "
            "cnonce=\"f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ\", "
            "response=\"753927fa0e85d155564e2e272a28d1802ca10daf4496794697cf8db5856cb6c1\", "
            "opaque=\"FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS\"");
}

// The hash covers user, realm and password together, so it fits only this realm. The password is
// emptied to make sure that the same response can come from the hash alone.
TEST(DigestAuthorization, TheUserHashAnswersInPlaceOfThePassword) {
  const auto userHash = digestUserHash("Mufasa", RFC_CHALLENGE.realm, "Circle of Life");
  DigestAnswer answer = RFC_ANSWER;
  answer.password = {};
  answer.userHash = userHash.view();
  EXPECT_EQ(digestResponse(RFC_CHALLENGE, answer),
            "753927fa0e85d155564e2e272a28d1802ca10daf4496794697cf8db5856cb6c1");
}

// Each case must move the response away from the base value; an input that was left out of the
// hash would give the same one.
TEST(DigestAuthorization, TheResponseCoversEveryPartOfTheAnswer) {
  const auto base = digestResponse(RFC_CHALLENGE, RFC_ANSWER);
  struct Case {
    const char* name;
    DigestChallenge challenge;
    DigestAnswer answer;
  };
  // Works on a copy, so one case's change doesn't reach the next.
  auto answerWith = [](auto change) {
    DigestAnswer answer = RFC_ANSWER;
    change(answer);
    return answer;
  };
  // The password case differs in the case of a single letter. The realm case also drops opaque,
  // which Digest doesn't hash, so the realm alone accounts for the difference.
  const Case cases[] = {
      {"password", RFC_CHALLENGE, answerWith([](DigestAnswer& a) { a.password = "Circle of life"; })},
      {"uri with query", RFC_CHALLENGE,
       answerWith([](DigestAnswer& a) { a.uri = "/dir/index.html?x=1"; })},
      {"nonce count", RFC_CHALLENGE, answerWith([](DigestAnswer& a) { a.nonceCount = 2; })},
      {"client nonce", RFC_CHALLENGE, answerWith([](DigestAnswer& a) { a.cnonce = "other"; })},
      {"realm", DigestChallenge{"other", RFC_CHALLENGE.nonce, std::nullopt, false}, RFC_ANSWER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(digestResponse(c.challenge, c.answer), base);
  }
}

// A quote and a backslash in the realm each get a backslash before them. The challenge is marked
// stale to show that this flag isn't sent back.
TEST(DigestAuthorization, QuotedValuesAreEscapedAndOpaqueIsOptional) {
  const DigestChallenge challenge{R"(dev "1" \ x)", "n", std::nullopt, true};
  DigestAnswer answer = RFC_ANSWER;
  answer.user = "admin";
  const auto header = digestAuthorization(challenge, answer);
  EXPECT_NE(header.find(R"(realm="dev \"1\" \\ x")"), std::string::npos) << header;
  EXPECT_EQ(header.find("opaque"), std::string::npos) << header;
  EXPECT_EQ(header.find("stale"), std::string::npos) << header;
}

// Short counts are padded with zeros, and the largest 32-bit count just fills the eight digits.
TEST(NonceCount, EightLowerCaseHexDigits) {
  EXPECT_EQ(formatNonceCount(1), "00000001");
  EXPECT_EQ(formatNonceCount(0xabc), "00000abc");
  EXPECT_EQ(formatNonceCount(0xffffffff), "ffffffff");
}

}  // namespace
}  // namespace velmora::auth
