/*
 * Checks the Basic header value, which is the Base64 form of user, colon and password, against
 * known results.
 */
#include "core/auth/basic_authorization.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora::auth {
namespace {

TEST(BasicAuthorization, EncodesUserAndPasswordAsUtf8) {
  struct Case {
    const char* name;
    std::string user;
    std::string password;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"RFC 7617 example", "Aladdin", "open sesame", "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="},
      {"colon and non-ASCII letter in the password", "admin", "pa:ss w\u00f6rd",
       "Basic YWRtaW46cGE6c3Mgd8O2cmQ="},
      {"empty password", "admin", "", "Basic YWRtaW46"},
      {"colon in the user name", "ad:min", "secret", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(basicAuthorization(c.user, c.password), c.expected);
    // The first colon ends the user name, so a name can't contain one, while a password can. The
    // check of the name alone must agree with the encoder.
    EXPECT_EQ(isBasicUser(c.user), c.expected.has_value());
  }
}

}  // namespace
}  // namespace velmora::auth
