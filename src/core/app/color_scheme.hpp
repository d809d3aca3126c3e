#pragma once

#include <cstdint>
#include <optional>

namespace velmora::app {

enum class ColorScheme : std::uint8_t { Light, Dark };

// The scheme the desktop asks for through the settings portal's "color-scheme" key of the
// "org.freedesktop.appearance" namespace: 1 asks for dark; 0 (no preference) and 2 for light.
// Any other value names none, and the toolkit's own setting then stays as it is.
[[nodiscard]] std::optional<ColorScheme> colorSchemeFromPortal(std::uint32_t value) noexcept;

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
