#include "core/app/color_scheme.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velmora::app {
namespace {

TEST(ColorSchemeTest, PortalValuesMapToASchemeOrNone) {
  struct Case {
    std::uint32_t value;
    std::optional<ColorScheme> expected;
  };
  const Case cases[] = {
      {0, ColorScheme::Light}, {1, ColorScheme::Dark},     {2, ColorScheme::Light},
      {3, std::nullopt},       {0xFFFFFFFF, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value));
    EXPECT_EQ(colorSchemeFromPortal(c.value), c.expected);
  }
}

}  // namespace
}  // namespace velmora::app
