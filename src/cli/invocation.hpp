#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "cli/command.hpp"
#include "core/device/channel_command.hpp"
#include "core/device/switch_action.hpp"
#include "core/i18n/language.hpp"
#include "core/net/ipv4_range.hpp"

namespace velmora::cli {

// The options as given; an option left out is none, so that each command applies its own
// default (the scan settings depend on the range, for one).
struct Options {
  bool json = false;
  std::optional<std::chrono::milliseconds> timeout;
  std::optional<std::size_t> concurrency;
  std::optional<i18n::Language> language;
  bool noStatus = false;
  std::optional<std::string> project;
  // The device's password comes as the first line of standard input: never as an argument,
  // which every user of the machine can read in the process list.
  bool passwordFromStdin = false;

  friend bool operator==(const Options&, const Options&) = default;
};

// One run of velmora-cli, checked and typed: every operand has passed its own rule.
struct Invocation {
  Command command = Command::help;
  Options options;
  std::optional<net::Ipv4Range> range;  // scan: the range given; none for the default
  std::string address;                  // status, switch, cover, light: a dotted IPv4 address
  std::optional<int> channel;           // switch, cover, light by address: the number, from 0
  std::string channelName;              // with --project: the channel's name in the project
  device::SwitchAction action = device::SwitchAction::Toggle;   // switch, light
  device::CoverAction coverAction = device::CoverAction::Stop;  // cover
  // cover: the position to go to (with CoverAction::GoTo); light: the brightness to set.
  std::optional<int> level;

  friend bool operator==(const Invocation&, const Invocation&) = default;
};

}  // namespace velmora::cli
