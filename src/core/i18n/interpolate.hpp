#pragma once

#include <string>
#include <string_view>

#include "core/i18n/translate.hpp"

namespace velmora::i18n {

// Fills the {name} placeholders of a message text in one pass from left to right. A name is one
// or more of A-Z, a-z, 0-9 and "_". A placeholder whose name `params` lacks stays as written,
// braces included; braces around anything else are plain text; inserted values are not scanned
// again. With no parameters the template comes back unchanged.
[[nodiscard]] std::string interpolate(std::string_view messageTemplate,
                                      const MessageParams& params);

}  // namespace velmora::i18n
