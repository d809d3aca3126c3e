/*
 * Runs tables of inputs through the two functions that settle the colour scheme and compares each
 * result with the expected one. The first turns a portal number into a scheme or into no answer;
 * the second weighs the desktop's hints together and is expected to give Light when they are all
 * empty.
 */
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
  // Both 0 and 2 give Light. A number outside the known three gives no value instead of a default,
  // so a caller can tell it from a real answer.
  const Case cases[] = {
      {0, ColorScheme::Light}, {1, ColorScheme::Dark},     {2, ColorScheme::Light},
      {3, std::nullopt},       {0xFFFFFFFF, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value));
    EXPECT_EQ(colorSchemeFromPortal(c.value), c.expected);
  }
}

TEST(ColorSchemeTest, AnyWayTheDesktopSaysDarkMakesItDark) {
  struct Case {
    const char* what;
    DesktopThemeHints hints;
    ColorScheme expected;
  };
  // One dark hint is enough: "Adwaita:dark" wins although the flag is false and the theme name is
  // plain. Merely containing the word is not, so "darkroom" and "HighContrast:darker" stay Light.
  const Case cases[] = {
      {"nothing said", {}, ColorScheme::Light},
      {"the plain theme", {false, "Adwaita", ""}, ColorScheme::Light},
      {"the dark preference", {true, "Adwaita", ""}, ColorScheme::Dark},
      {"a dark theme by name", {false, "Adwaita-dark", ""}, ColorScheme::Dark},
      {"another dark theme", {false, "Yaru-dark", ""}, ColorScheme::Dark},
      {"a name that only holds the word", {false, "darkroom", ""}, ColorScheme::Light},
      {"GTK_THEME's dark variant", {false, "Adwaita", "Adwaita:dark"}, ColorScheme::Dark},
      {"GTK_THEME naming a dark theme", {false, "", "Adwaita-dark"}, ColorScheme::Dark},
      {"GTK_THEME's light variant", {false, "", "Adwaita:light"}, ColorScheme::Light},
      {"GTK_THEME without a variant", {false, "", "Adwaita"}, ColorScheme::Light},
      {"a variant that is not dark", {false, "", "HighContrast:darker"}, ColorScheme::Light},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(desktopColorScheme(c.hints), c.expected);
  }
}

}  // namespace
}  // namespace velmora::app
