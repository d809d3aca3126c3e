#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::devsim {

// The parameters of an "Authorization: Digest ..." header, names in lower case; none when the
// header is not Digest or its list does not parse.
[[nodiscard]] std::optional<std::map<std::string, std::string>> parseDigestFields(
    std::string_view header);

// SHA-256 of the text in lower-case hexadecimal.
[[nodiscard]] std::string sha256Hex(std::string_view text);

}  // namespace velmora::devsim
