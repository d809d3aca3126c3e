/*
 * Exposes the version set at build time through one function.
 */
#include "core/app_version.hpp"

namespace velmora {

std::string_view appVersion() noexcept { return VELMORA_VERSION; }

}  // namespace velmora
