/*
 * Maps cover actions to and from their names, and answers which channel and kind a command is for
 * and whether its numbers are in range. The command questions are put to the variant with
 * std::visit, so the alternative held decides the answer.
 */
#include "core/device/channel_command.hpp"

#include <cstddef>

namespace velmora::device {
namespace {

bool isLevel(int value) noexcept { return value >= LEVEL_MIN && value <= LEVEL_MAX; }

// Joins lambdas into one callable for std::visit; an alternative that no lambda accepts stops the
// build.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

std::string_view coverActionText(CoverAction action) noexcept {
  // The enumerator's value is the index, so the names must keep the enumerators' order.
  return COVER_ACTION_NAMES[static_cast<std::size_t>(action)];
}

std::optional<CoverAction> parseCoverAction(std::string_view text) noexcept {
  // GoTo is left out, so "goTo" yields none.
  for (const auto action : {CoverAction::Open, CoverAction::Close, CoverAction::Stop}) {
    if (coverActionText(action) == text) return action;
  }
  return std::nullopt;
}

int commandChannel(const ChannelCommand& command) noexcept {
  return std::visit([](const auto& each) { return each.channel; }, command);
}

ChannelKind commandKind(const ChannelCommand& command) noexcept {
  return std::visit(Overloaded{[](const SwitchCommand&) { return ChannelKind::Switch; },
                               [](const CoverCommand&) { return ChannelKind::Cover; },
                               [](const LightCommand&) { return ChannelKind::Light; }},
                    command);
}

bool isValidCommand(const ChannelCommand& command) noexcept {
  if (commandChannel(command) < 0) return false;
  return std::visit(
      Overloaded{[](const SwitchCommand&) { return true; },
                 [](const CoverCommand& cover) {
                   // Position counts for GoTo alone: GoTo with 101 fails, Stop with 101 passes.
                   return cover.action != CoverAction::GoTo || isLevel(cover.position);
                 },
                 [](const LightCommand& light) {
                   return !light.brightness || isLevel(*light.brightness);
                 }},
      command);
}

}  // namespace velmora::device
