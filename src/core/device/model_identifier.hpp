#pragma once

#include <string>
#include <string_view>

namespace velmora::device {

// A model identifier in the form the classification tables are keyed by: ASCII letters in upper
// case, every other byte unchanged ("shsw-25" becomes "SHSW-25").
[[nodiscard]] std::string upperCaseModel(std::string_view model);

}  // namespace velmora::device
