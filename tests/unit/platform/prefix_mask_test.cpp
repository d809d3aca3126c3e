/*
 * Tests the arithmetic that gives an address its netmask, either from a prefix length or from a
 * list of prefixes. The masks are plain 32-bit numbers with the first address byte highest.
 */
#include "platform/prefix_mask.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::platform {
namespace {

TEST(MaskFromLength, CoversTheWholeRange) {
  // Length 0 needs care, because shifting a 32-bit value by 32 is undefined in C++.
  EXPECT_EQ(maskFromLength(0), 0x00000000u);
  EXPECT_EQ(maskFromLength(1), 0x80000000u);
  EXPECT_EQ(maskFromLength(8), 0xFF000000u);
  EXPECT_EQ(maskFromLength(24), 0xFFFFFF00u);
  EXPECT_EQ(maskFromLength(31), 0xFFFFFFFEu);
  EXPECT_EQ(maskFromLength(32), 0xFFFFFFFFu);
  EXPECT_EQ(maskFromLength(33), 0xFFFFFFFFu);
}

TEST(MaskOfContainingPrefix, TakesTheFirstContainingEntry) {
  constexpr net::Ipv4Address address = 0xC0A80117;  // 192.168.1.23
  struct Case {
    const char* what;
    std::vector<Ipv4Prefix> prefixes;
    net::Ipv4Address mask;
  };
  // List order decides, not the longest match, so a leading default route gives mask 0 even though
  // a /24 follows. That 0 looks the same as finding nothing. Both sides are masked before
  // comparing: 0xC0A801FF and the address both become 0xC0A80100 under /24. Length 40 must be
  // skipped before a mask is made, as maskFromLength would treat it like 32.
  const Case cases[] = {
      {"no prefix list", {}, 0},
      {"the subnet", {{0xC0A80100, 24}}, 0xFFFFFF00},
      {"first containing entry wins over a later one",
       {{0xC0A80117, 32}, {0xC0A80100, 24}},
       0xFFFFFFFF},
      {"entries that do not contain it are passed over",
       {{0x0A000000, 8}, {0xE0000000, 4}, {0xC0A80000, 16}},
       0xFFFF0000},
      {"a network given with host bits still contains it", {{0xC0A801FF, 24}}, 0xFFFFFF00},
      {"link-local entries are passed over even when they contain it",
       {{0xA9FE0000, 0}, {0xC0A80100, 24}},
       0xFFFFFF00},
      {"only a link-local entry", {{0xA9FE0000, 16}, {0xA9FE0000, 0}}, 0},
      {"a default route entry contains everything", {{0x00000000, 0}, {0xC0A80100, 24}}, 0},
      {"impossible lengths are passed over", {{0xC0A80100, 40}, {0xC0A80000, 16}}, 0xFFFF0000},
      {"no entry contains it", {{0xC0A80200, 24}, {0x0A000000, 8}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(maskOfContainingPrefix(address, c.prefixes), c.mask);
  }
}

}  // namespace
}  // namespace velmora::platform
