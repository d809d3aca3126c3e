/*
 * Reduces the desktop's theme hints to light or dark and picks the matching page background. The
 * portal's answer is translated separately from the toolkit's hints, which are combined so that a
 * single dark one decides.
 */
#include "core/app/color_scheme.hpp"

namespace velmora::app {
namespace {

// Theme names are compared as the toolkit writes them; "Adwaita-dark" and "Adwaita:dark" are the
// two forms a dark variant takes.
bool namesDarkTheme(std::string_view themeName) noexcept {
  return themeName.ends_with("-dark");
}

bool namesDarkVariant(std::string_view themeOverride) noexcept {
  // The part before the colon is tested too, so "Adwaita-dark:x" counts as dark although its
  // variant is "x". Without a colon the whole text is the theme name.
  const auto colon = themeOverride.find(':');
  if (colon == std::string_view::npos) return namesDarkTheme(themeOverride);
  return themeOverride.substr(colon + 1) == "dark" || namesDarkTheme(themeOverride.substr(0, colon));
}

}  // namespace

std::optional<ColorScheme> colorSchemeFromPortal(std::uint32_t value) noexcept {
  switch (value) {
    case 0:
    case 2:
      return ColorScheme::Light;
    case 1:
      return ColorScheme::Dark;
    default:
      return std::nullopt;
  }
}

RgbColor pageBackground(ColorScheme scheme) noexcept {
  return scheme == ColorScheme::Dark ? RgbColor{0x16, 0x19, 0x1a} : RgbColor{0xff, 0xff, 0xff};
}

ColorScheme desktopColorScheme(const DesktopThemeHints& hints) noexcept {
  const bool dark = hints.preferDark || namesDarkTheme(hints.themeName) ||
                    namesDarkVariant(hints.themeOverride);
  return dark ? ColorScheme::Dark : ColorScheme::Light;
}

}  // namespace velmora::app
