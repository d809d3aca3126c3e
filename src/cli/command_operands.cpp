#include "cli/command_operands.hpp"

#include <charconv>
#include <string>

#include "core/net/ipv4.hpp"
#include "core/net/range_check.hpp"

namespace velmora::cli {
namespace {

using Refusal = std::optional<i18n::MessageRef>;

i18n::MessageRef message(i18n::MessageKey key, std::string_view param, std::string_view value) {
  return {key, {{std::string(param), std::string(value)}}};
}

// The operands given to a command, checked against the names that the help text gives them.
struct Operands {
  std::span<const std::string_view> given;
  Invocation& invocation;

  // A refusal when fewer than `required` or more than all of `names` were given: it names the
  // first operand missing or the first one too many.
  Refusal expect(std::span<const std::string_view> names, std::size_t required) const {
    if (given.size() < required) {
      return i18n::MessageRef{"cli.missingOperand",
                              {{"operand", std::string(names[given.size()])},
                               {"command", std::string(commandName(invocation.command))}}};
    }
    if (given.size() > names.size()) {
      return message("cli.extraOperand", "operand", given[names.size()]);
    }
    return std::nullopt;
  }
};

Refusal readAddress(std::string_view text, std::string& address) {
  const auto parsed = net::parseIpv4(text);
  if (!parsed) return message("cli.badAddress", "address", text);
  address = net::formatIpv4(*parsed);
  return std::nullopt;
}

Refusal readChannel(std::string_view text, std::optional<int>& channel) {
  int number = -1;
  const bool digits =
      !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (!digits || error != std::errc{} || end != text.data() + text.size()) {
    return message("cli.badChannel", "channel", text);
  }
  channel = number;
  return std::nullopt;
}

Refusal readSwitchAction(std::string_view text, Invocation& invocation) {
  const auto parsed = device::parseSwitchAction(text);
  if (!parsed) return message("cli.badAction", "action", text);
  invocation.action = *parsed;
  return std::nullopt;
}

// A position or brightness: ASCII digits only (no sign, no fraction), LEVEL_MIN to LEVEL_MAX.
std::optional<int> readLevel(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int level = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (level < device::LEVEL_MIN || level > device::LEVEL_MAX) return std::nullopt;
  return level;
}

Refusal readCoverAction(std::string_view text, Invocation& invocation) {
  if (const auto action = device::parseCoverAction(text)) {
    invocation.coverAction = *action;
    return std::nullopt;
  }
  const auto position = readLevel(text);
  if (!position) return message("cli.badCoverAction", "action", text);
  invocation.coverAction = device::CoverAction::GoTo;
  invocation.level = position;
  return std::nullopt;
}

// A brightness alone turns the light on at it: a brightness set on a light that stays off would
// change nothing that anyone could see.
Refusal readLightAction(std::string_view text, Invocation& invocation) {
  if (const auto action = device::parseSwitchAction(text)) {
    invocation.action = *action;
    return std::nullopt;
  }
  const auto brightness = readLevel(text);
  if (!brightness) return message("cli.badLightAction", "action", text);
  invocation.action = device::SwitchAction::On;
  invocation.level = brightness;
  return std::nullopt;
}

Refusal readRange(std::string_view text, std::optional<net::Ipv4Range>& range) {
  if (auto refusal = net::checkRange(text)) return refusal;
  range = net::parseRange(text);
  return std::nullopt;
}

// How a command that changes a channel is written: by address and number, or with --project by
// the channel's name; the last operand says what to do.
struct ChannelOperands {
  std::string_view number;  // the name of the number operand in the help text
  std::string_view action;  // likewise for the action
  Refusal (*readAction)(std::string_view text, Invocation& invocation);
};

Refusal readChannelCommand(const Operands& operands, const ChannelOperands& form) {
  Invocation& invocation = operands.invocation;
  const auto given = operands.given;
  if (invocation.options.project) {
    const std::string_view names[] = {"NAME", form.action};
    if (auto refusal = operands.expect(names, 2)) return refusal;
    invocation.channelName = std::string(given[0]);
    return form.readAction(given[1], invocation);
  }
  const std::string_view names[] = {"ADDRESS", form.number, form.action};
  if (auto refusal = operands.expect(names, 3)) return refusal;
  if (auto refusal = readAddress(given[0], invocation.address)) return refusal;
  if (auto refusal = readChannel(given[1], invocation.channel)) return refusal;
  return form.readAction(given[2], invocation);
}

constexpr ChannelOperands SWITCH_OPERANDS{"CHANNEL", "on|off|toggle", readSwitchAction};
constexpr ChannelOperands COVER_OPERANDS{"ID", "open|close|stop|POSITION", readCoverAction};
constexpr ChannelOperands LIGHT_OPERANDS{"ID", "on|off|toggle|BRIGHTNESS", readLightAction};

}  // namespace

std::optional<i18n::MessageRef> readOperands(Invocation& invocation,
                                             std::span<const std::string_view> given) {
  const Operands operands{given, invocation};
  switch (invocation.command) {
    case Command::scan: {
      static constexpr std::string_view NAMES[] = {"RANGE"};
      if (auto refusal = operands.expect(NAMES, 0)) return refusal;
      return given.empty() ? std::nullopt : readRange(given[0], invocation.range);
    }
    case Command::status: {
      static constexpr std::string_view NAMES[] = {"ADDRESS"};
      if (auto refusal = operands.expect(NAMES, 1)) return refusal;
      return readAddress(given[0], invocation.address);
    }
    case Command::switchChannel:
      return readChannelCommand(operands, SWITCH_OPERANDS);
    case Command::cover:
      return readChannelCommand(operands, COVER_OPERANDS);
    case Command::light:
      return readChannelCommand(operands, LIGHT_OPERANDS);
    case Command::networks:
    case Command::projects:
    case Command::help:
    case Command::version:
      return operands.expect({}, 0);
  }
  return std::nullopt;
}

}  // namespace velmora::cli
