#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "cli/invocation.hpp"
#include "core/i18n/translate.hpp"

namespace velmora::cli {

// Checks the operands of invocation.command (the words after the command) and puts them into the
// invocation: a range that the range rules accept, a dotted IPv4 address, a channel number from
// 0, and what to do: on, off or toggle for a switch; open, close, stop or a position for a cover;
// on, off, toggle or a brightness for a light (position and brightness whole percents from 0 to
// 100). With --project, switch, cover and light take a channel's name instead of an address and
// a number. Gives the first message that says what is wrong, or none.
[[nodiscard]] std::optional<i18n::MessageRef> readOperands(
    Invocation& invocation, std::span<const std::string_view> operands);

}  // namespace velmora::cli
