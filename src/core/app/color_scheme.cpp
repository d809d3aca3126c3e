#include "core/app/color_scheme.hpp"

namespace velmora::app {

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

}  // namespace velmora::app
