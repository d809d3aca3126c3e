/*
 * Runs a table of addresses through isOpenableUrl and compares each verdict with the expected one.
 */
#include "core/view/external_url.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velmora::view {
namespace {

TEST(ExternalUrl, OpensOnlyWebMailAndPhoneAddresses) {
  struct Case {
    std::string url;
    bool openable;
  };
  const Case cases[] = {
      {"https://velmora.orbanet.eu/", true},
      {"HTTP://example.org/a?b=c#d", true},
      {"mailto:help@example.org", true},
      {"tel:+385123456", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"velmora://app/index.html", false},
      {"ftp://example.org/", false},
      {"/relative/path", false},
      {"https:/one-slash", false},
      {"https:///no-host", false},
      {"http:", false},
      {"mailto:", false},
      {"https://exa mple.org/", false},
      {"https://example.org/\n", false},
      {"1http://example.org/", false},
      {"", false},
      {"https://" + std::string(MAX_EXTERNAL_URL_BYTES, 'a'), false},
  };
  for (const auto& c : cases) {
    // Cut to 60 characters so the over-long entry doesn't flood a failure message; substr from 0
    // is also valid for the empty address.
    SCOPED_TRACE(c.url.substr(0, 60));
    EXPECT_EQ(isOpenableUrl(c.url), c.openable);
  }
}

}  // namespace
}  // namespace velmora::view
