#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "cli/cli_failure.hpp"
#include "cli/reports.hpp"

namespace velmora::cli {

// The channel that a name in a project stands for.
struct NamedChannel {
  const ProjectReport* project = nullptr;
  const ProjectDevice* device = nullptr;
  int channel = 0;
};

// Finds the project (by its id, else by its name) and, in it, the one channel of this kind
// (switch, cover or light) whose name as the project page shows it is `channelName` (white space
// at both ends ignored). A project or channel that is not there, or a name that more than one of
// them has, is a usage failure whose message lists the candidates of that kind, so that the
// caller can pick one; t words the channels of that list.
[[nodiscard]] std::variant<NamedChannel, CliFailure> findProjectChannel(
    std::span<const ProjectReport> projects, std::string_view projectName,
    std::string_view channelName, device::ChannelKind kind, const i18n::Translate& t);

}  // namespace velmora::cli
