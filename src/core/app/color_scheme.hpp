#pragma once

#include <cstdint>
#include <optional>

namespace velmora::app {

enum class ColorScheme : std::uint8_t { Light, Dark };

// The scheme the desktop asks for through the settings portal's "color-scheme" key of the
// "org.freedesktop.appearance" namespace: 1 asks for dark; 0 (no preference) and 2 for light.
// Any other value names none, and the toolkit's own setting then stays as it is.
[[nodiscard]] std::optional<ColorScheme> colorSchemeFromPortal(std::uint32_t value) noexcept;

}  // namespace velmora::app
