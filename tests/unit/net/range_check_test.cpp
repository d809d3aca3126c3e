/*
 * Tests checkRange, which returns the message explaining why a typed range is refused, or nullopt
 * when the range can be used. The table fixes the order of the rules: empty, invalid, no hosts,
 * too large, not private. Each expected message includes its parameters, so the reported numbers
 * are tested as well. A second test walks through the prefix lengths on a private address, where
 * only the size rules can decide.
 */
#include "core/net/range_check.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velmora::net {
namespace {

using i18n::MessageRef;

TEST(CheckRange, AppliesTheFirstRuleThatFits) {
  struct Case {
    std::string_view text;
    std::optional<MessageRef> expected;
  };
  const MessageRef invalid{"range.invalid", {}};
  const MessageRef notPrivate{"range.notPrivate", {}};
  const Case cases[] = {
      {"", MessageRef{"range.empty", {}}},
      {" \t\u3000\uFEFF", MessageRef{"range.empty", {}}},
      {"192.168.1.0/", invalid},
      {"192.168.1.0/24/1", invalid},
      {"192.168.1.0 /24", invalid},
      {"192.168.1.0/ 24", invalid},
      {"192.168.1.0/024", invalid},
      {"192.168.1.0/33", invalid},
      {"/24", invalid},
      {"192.168.1/24", invalid},
      {"192.168.1.0.1/24", invalid},
      {"1..3.4", invalid},
      {"192.168.1.256", invalid},
      {"-192.168.1.0", invalid},
      {"\xC3\x28", invalid},
      {"8.8.8.8/32", MessageRef{"range.noHosts", {{"prefix", "32"}}}},
      {"192.168.1.0/31", MessageRef{"range.noHosts", {{"prefix", "31"}}}},
      {"8.8.0.0/16", MessageRef{"range.tooLarge", {{"hosts", "65534"}, {"max", "1024"}}}},
      {"192.168.0.0/21", MessageRef{"range.tooLarge", {{"hosts", "2046"}, {"max", "1024"}}}},
      {"192.168.1.0/08", MessageRef{"range.tooLarge", {{"hosts", "16777214"}, {"max", "1024"}}}},
      {"0.0.0.0/0", MessageRef{"range.tooLarge", {{"hosts", "4294967294"}, {"max", "1024"}}}},
      {"8.8.8.0/24", notPrivate},
      {"172.32.0.0/24", notPrivate},
      {"100.128.0.0/24", notPrivate},
      {"169.254.1.0/24", notPrivate},
      {"127.0.0.0/24", notPrivate},
      {"192.168.1.0/24", std::nullopt},
      {"192.168.1.77", std::nullopt},
      {"  10.1.2.3/22  ", std::nullopt},
      {"192.168.1.0/30", std::nullopt},
      {"172.31.255.0/24", std::nullopt},
      {"100.127.0.0/24", std::nullopt},
      {"\u00A0192.168.001.010/24\u2029", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(std::string(text));
    EXPECT_EQ(checkRange(text), expected);
  }
}

TEST(CheckRange, PassesExactlyThePrefixesFrom22To30) {
  for (int prefixLen = 0; prefixLen <= 32; ++prefixLen) {
    SCOPED_TRACE(prefixLen);
    const auto result = checkRange("10.0.0.0/" + std::to_string(prefixLen));
    // /22 leaves 1022 hosts and /30 leaves 2; one step further, /21 has 2046 and /31 has none.
    EXPECT_EQ(!result.has_value(), prefixLen >= 22 && prefixLen <= 30);
  }
}

}  // namespace
}  // namespace velmora::net
