#pragma once

#include <span>
#include <string>

#include "cli/cli_failure.hpp"
#include "cli/reports.hpp"
#include "core/i18n/translate.hpp"

namespace velmora::cli {

// The reports as text for people: one line per device, network or project, with indented lines
// for what belongs to it, in the current language. Every line ends in a line break. Texts from
// devices and files pass through printableText.

[[nodiscard]] std::string networksText(std::span<const NetworkReport> networks,
                                       const i18n::Translate& t);
[[nodiscard]] std::string deviceText(const DeviceReport& report, const i18n::Translate& t);
[[nodiscard]] std::string scanText(const ScanReport& report, const i18n::Translate& t);
[[nodiscard]] std::string switchText(const SwitchReport& report, const i18n::Translate& t);
// One line: the device's address and MAC, and the cover or light as read back after the command.
[[nodiscard]] std::string coverText(const CoverReport& report, const i18n::Translate& t);
[[nodiscard]] std::string lightText(const LightReport& report, const i18n::Translate& t);
[[nodiscard]] std::string projectsText(std::span<const ProjectReport> projects,
                                       const i18n::Translate& t);
// The message alone, as it goes to standard error.
[[nodiscard]] std::string failureText(const CliFailure& failure, const i18n::Translate& t);

}  // namespace velmora::cli
