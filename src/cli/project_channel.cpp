/*
 * Resolves the names of a project and a channel to one device and channel number.
 * findProjectChannel first picks the project, then collects its channels of the requested kind
 * whose label equals the name, and succeeds only with exactly one match. Otherwise the failure
 * carries a list to choose from. A result points into the reports passed in, so these must outlive
 * it.
 */
#include "cli/project_channel.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/white_space.hpp"

namespace velmora::cli {
namespace {

// Stands for an empty list of candidates, so that a message never ends in nothing.
constexpr std::string_view NO_CANDIDATES = "\u2014";

// The separator depends on the text so far, not on the position, so an empty first item adds none:
// "" and "a" give "a".
std::string joined(const std::vector<std::string>& items) {
  if (items.empty()) return std::string(NO_CANDIDATES);
  std::string text;
  for (const auto& item : items) {
    if (!text.empty()) text += ", ";
    text += item;
  }
  return text;
}

// Ids get a full pass before the names are looked at, so a project whose name equals another one's
// id cannot hide that other project. Both comparisons are exact, with no trimming.
std::variant<const ProjectReport*, CliFailure> findProject(std::span<const ProjectReport> projects,
                                                           std::string_view wanted) {
  for (const auto& project : projects) {
    if (project.id == wanted) return &project;
  }
  // named holds the matches only, while names holds every project's name for the message about an
  // unknown one.
  std::vector<const ProjectReport*> named;
  std::vector<std::string> names;
  for (const auto& project : projects) {
    if (project.name == wanted) named.push_back(&project);
    names.push_back(project.name);
  }
  if (named.size() == 1) return named.front();
  if (named.empty()) {
    return CliFailure{
        "unknownProject",
        {"cli.unknownProject", {{"name", std::string(wanted)}, {"candidates", joined(names)}}},
        ExitStatus::usage};
  }
  // The names are the same, so only the ids can tell the projects apart.
  std::vector<std::string> ids;
  for (const ProjectReport* project : named) ids.push_back(project->id);
  return CliFailure{
      "ambiguousProject",
      {"cli.ambiguousProject", {{"name", std::string(wanted)}, {"candidates", joined(ids)}}},
      ExitStatus::usage};
}

// Switch shares the final return, which also catches a value outside the enum. Having no default
// lets a compiler warn when a kind is added.
i18n::MessageKey numberKey(device::ChannelKind kind) {
  switch (kind) {
    case device::ChannelKind::Cover:
      return "cli.cover";
    case device::ChannelKind::Light:
      return "cli.light";
    case device::ChannelKind::Switch:
      break;
  }
  return "cli.channel";
}

// "<label> (<address>, channel <n>)": what it takes to reach the channel by its address instead.
std::string describe(const ProjectDevice& device, const ProjectChannel& channel,
                     const i18n::Translate& t) {
  // The number is dereferenced unchecked: findProjectChannel skips channels without one before it
  // calls this.
  const auto number = t(numberKey(channel.kind), {{"id", std::to_string(*channel.channel)}});
  return channel.label + " (" + device.device.ip + ", " + number + ")";
}

}  // namespace

std::variant<NamedChannel, CliFailure> findProjectChannel(std::span<const ProjectReport> projects,
                                                          std::string_view projectName,
                                                          std::string_view channelName,
                                                          device::ChannelKind kind,
                                                          const i18n::Translate& t) {
  auto project = findProject(projects, projectName);
  if (auto* failure = std::get_if<CliFailure>(&project)) return std::move(*failure);
  const ProjectReport& found = *std::get<const ProjectReport*>(project);
  const std::string_view wanted = text::trimWhiteSpace(channelName);

  std::vector<NamedChannel> matches;
  std::vector<std::string> labels;     // each name once, in the project's order
  std::vector<std::string> described;  // the channels that have the name wanted
  for (const auto& device : found.devices) {
    for (const auto& channel : device.channels) {
      // An entry without a number stands for a device saved without channels, and there is nothing
      // in it that a command could address.
      if (!channel.channel || channel.kind != kind) continue;
      if (std::find(labels.begin(), labels.end(), channel.label) == labels.end()) {
        labels.push_back(channel.label);
      }
      if (channel.label == wanted) {
        // found and device refer to elements of projects, not to copies, so their addresses stay
        // good after the loops.
        matches.push_back({&found, &device, *channel.channel});
        described.push_back(describe(device, channel, t));
      }
    }
  }
  if (matches.size() == 1) return matches.front();
  const bool unknown = matches.empty();
  // An unknown name lists the labels to choose from. For an ambiguous one the labels are all
  // equal, so the matches are listed with address and number: two channels "Lamp", 0 and 1 of one
  // device, appear as two entries that differ in the number.
  return CliFailure{
      unknown ? "unknownChannel" : "ambiguousChannel",
      {unknown ? i18n::MessageKey("cli.unknownChannel") : i18n::MessageKey("cli.ambiguousChannel"),
       {{"name", std::string(wanted)},
        {"project", found.name},
        {"candidates", joined(unknown ? labels : described)}}},
      ExitStatus::usage};
}

}  // namespace velmora::cli
