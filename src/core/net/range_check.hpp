#pragma once

#include <optional>
#include <string_view>

#include "core/i18n/translate.hpp"

namespace velmora::net {

// Decides whether the typed range may be scanned: none when it may, else the message that says
// why not. The first rule that applies wins: empty text (`range.empty`), not a range
// (`range.invalid`), no host addresses (`range.noHosts` with `prefix`), more hosts than the limit
// (`range.tooLarge` with `hosts` and `max`), outside the private blocks (`range.notPrivate`).
[[nodiscard]] std::optional<i18n::MessageRef> checkRange(std::string_view text);

}  // namespace velmora::net
