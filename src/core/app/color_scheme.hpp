#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::app {

enum class ColorScheme : std::uint8_t { Light, Dark };

// The scheme the desktop asks for through the settings portal's "color-scheme" key of the
// "org.freedesktop.appearance" namespace: 1 asks for dark; 0 (no preference) and 2 for light.
// Any other value names none, and the toolkit's own setting then stays as it is.
[[nodiscard]] std::optional<ColorScheme> colorSchemeFromPortal(std::uint32_t value) noexcept;

// Every way the desktop can say "dark" to a GTK program, as the shell reads them. The web engine
// draws the page dark when any of them does, so the window's own background has to follow all
// of them too, or it shows white until the dark page has painted.
struct DesktopThemeHints {
  // The toolkit's "gtk-application-prefer-dark-theme": from the settings file, or set from the
  // settings portal's answer.
  bool preferDark = false;
  // The toolkit's "gtk-theme-name", from the settings file: "Adwaita-dark", say.
  std::string_view themeName;
  // The GTK_THEME environment variable ("" when unset): a theme name with an optional variant
  // after a colon, "Adwaita:dark".
  std::string_view themeOverride;
};

[[nodiscard]] ColorScheme desktopColorScheme(const DesktopThemeHints& hints) noexcept;

struct RgbColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

// The page's background in each scheme, the stylesheet's --bg. The window shows it from the
// moment it appears until the page has painted, so that it never flashes another colour.
[[nodiscard]] RgbColor pageBackground(ColorScheme scheme) noexcept;

}  // namespace velmora::app
