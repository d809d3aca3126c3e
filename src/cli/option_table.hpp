#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "cli/command.hpp"
#include "cli/invocation.hpp"
#include "core/i18n/translate.hpp"

namespace velmora::cli {

// What one option does with its value: sets its field of Options, or says why the value does
// not do (a message of the catalogue).
using ApplyOption = std::optional<i18n::MessageRef> (*)(Options& options, std::string_view name,
                                                        std::string_view value);

// One option of the command line. Help and version are not in the table: they replace the
// command instead of changing it.
struct OptionSpec {
  std::string_view name;  // with its dashes: "--timeout"
  bool takesValue = false;
  CommandSet appliesTo;
  ApplyOption apply = nullptr;
};

// Every option, in the order of the help text.
[[nodiscard]] std::span<const OptionSpec> optionTable() noexcept;

// The option named exactly `name`, or none.
[[nodiscard]] const OptionSpec* findOption(std::string_view name) noexcept;

// The limits of the numeric options. A time limit of a minute is far beyond any device on a LAN;
// more probes in flight than a scan has addresses (1024 at most) would never run.
inline constexpr long long MAX_TIMEOUT_MS = 60000;
inline constexpr long long MAX_CONCURRENCY = 1024;

}  // namespace velmora::cli
