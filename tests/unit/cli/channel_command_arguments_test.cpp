/*
 * Checks how parseArguments and channelCommandFor turn typed words into the request for one
 * channel. A single table drives it: a row holds the words and either the expected ChannelCommand
 * or the expected usage error. The loop takes the words through parseArguments and, for rows
 * without an error, passes the invocation on to channelCommandFor. Rows reach the channel either
 * by address and number or by project and name.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cli/invocation_command.hpp"
#include "cli/parse_arguments.hpp"

namespace velmora::cli {
namespace {

using device::CoverAction;
using device::CoverCommand;
using device::LightCommand;
using device::SwitchAction;
using device::SwitchCommand;
using i18n::MessageRef;

// An error with a single parameter; the strings come by value and are moved into the reference.
MessageRef refused(i18n::MessageKey key, std::string param, std::string value) {
  return {key, {{std::move(param), std::move(value)}}};
}

// Both parameters count in the comparison: the operand that is absent, such as ID, and the command
// that needs it.
MessageRef missing(std::string operand, std::string command) {
  return {"cli.missingOperand", {{"operand", std::move(operand)}, {"command", std::move(command)}}};
}

// The commands that change a channel, as typed, and the request each one sends, or the usage
// error that stops it. By name in a project the number is not known yet; the rows read it as 0.
TEST(ChannelCommandArguments, EachFormSendsItsRequestOrSaysWhatIsWrong) {
  struct Case {
    const char* name;
    std::vector<std::string_view> arguments;
    // The alternative held here selects the branch in the loop: a MessageRef is compared with the
    // usage error, a ChannelCommand with the request made from the invocation.
    std::variant<device::ChannelCommand, MessageRef> expected;
    // The default lets rows by address leave the field out. The loop also derives from it whether
    // the project option must be set.
    std::string channelName = {};  // the name looked up in the project; empty by address
  };
  // For a cover a whole number from 0 to 100 becomes GoTo with that position: 40 gives 40 and 007
  // gives 7, while 101 and 1e2 are refused. For a light the number becomes On with that
  // brightness, and 0 is still On, not Off. The word -5 is not judged as a position at all, as its
  // dash makes it an option. The name -lamp- is read as a name because -- stands before it.
  const Case cases[] = {
      {"open a cover", {"cover", "10.77.0.13", "0", "open"}, CoverCommand{0, CoverAction::Open, 0}},
      {"close another",
       {"cover", "10.77.0.13", "1", "close"},
       CoverCommand{1, CoverAction::Close, 0}},
      {"stop", {"cover", "10.77.0.13", "0", "stop"}, CoverCommand{0, CoverAction::Stop, 0}},
      {"a position", {"cover", "10.77.0.13", "0", "40"}, CoverCommand{0, CoverAction::GoTo, 40}},
      {"fully closed", {"cover", "10.77.0.13", "0", "0"}, CoverCommand{0, CoverAction::GoTo, 0}},
      {"fully open", {"cover", "10.77.0.13", "0", "100"}, CoverCommand{0, CoverAction::GoTo, 100}},
      {"leading zeros read as decimal",
       {"cover", "10.77.0.13", "0", "007"},
       CoverCommand{0, CoverAction::GoTo, 7}},
      {"a light on", {"light", "10.77.0.14", "0", "on"}, LightCommand{0, SwitchAction::On, {}}},
      {"a light off", {"light", "10.77.0.14", "2", "off"}, LightCommand{2, SwitchAction::Off, {}}},
      {"a light over",
       {"light", "10.77.0.14", "0", "toggle"},
       LightCommand{0, SwitchAction::Toggle, {}}},
      {"a brightness turns it on",
       {"light", "10.77.0.14", "0", "70"},
       LightCommand{0, SwitchAction::On, 70}},
      {"the least brightness",
       {"light", "10.77.0.14", "0", "0"},
       LightCommand{0, SwitchAction::On, 0}},
      {"with the options of switch",
       {"--password-stdin", "light", "10.77.0.14", "1", "100", "--timeout", "900"},
       LightCommand{1, SwitchAction::On, 100}},
      {"a cover by its name",
       {"cover", "--project", "Home", "Living room blinds", "30"},
       CoverCommand{0, CoverAction::GoTo, 30},
       "Living room blinds"},
      {"a light by its name",
       {"light", "--project=Home", "--", "-lamp-", "off"},
       LightCommand{0, SwitchAction::Off, {}},
       "-lamp-"},
      {"a switch still switches",
       {"switch", "10.77.0.20", "3", "on"},
       SwitchCommand{3, SwitchAction::On}},
      {"a position above 100",
       {"cover", "10.77.0.13", "0", "101"},
       refused("cli.badCoverAction", "action", "101")},
      {"a position far beyond int",
       {"cover", "10.77.0.13", "0", "99999999999"},
       refused("cli.badCoverAction", "action", "99999999999")},
      {"a fraction",
       {"cover", "10.77.0.13", "0", "50.5"},
       refused("cli.badCoverAction", "action", "50.5")},
      {"exponent form",
       {"cover", "10.77.0.13", "0", "1e2"},
       refused("cli.badCoverAction", "action", "1e2")},
      {"a sign",
       {"cover", "10.77.0.13", "0", "+50"},
       refused("cli.badCoverAction", "action", "+50")},
      {"a percent sign",
       {"cover", "10.77.0.13", "0", "50%"},
       refused("cli.badCoverAction", "action", "50%")},
      {"nothing", {"cover", "10.77.0.13", "0", ""}, refused("cli.badCoverAction", "action", "")},
      {"a switch action for a cover",
       {"cover", "10.77.0.13", "0", "on"},
       refused("cli.badCoverAction", "action", "on")},
      {"the action that a position stands for",
       {"cover", "10.77.0.13", "0", "goTo"},
       refused("cli.badCoverAction", "action", "goTo")},
      {"an action in capitals",
       {"cover", "10.77.0.13", "0", "OPEN"},
       refused("cli.badCoverAction", "action", "OPEN")},
      {"a negative position reads as an option",
       {"cover", "10.77.0.13", "0", "-5"},
       refused("cli.unknownOption", "option", "-5")},
      {"a brightness above 100",
       {"light", "10.77.0.14", "0", "101"},
       refused("cli.badLightAction", "action", "101")},
      {"a cover action for a light",
       {"light", "10.77.0.14", "0", "open"},
       refused("cli.badLightAction", "action", "open")},
      {"a word for a brightness",
       {"light", "10.77.0.14", "0", "bright"},
       refused("cli.badLightAction", "action", "bright")},
      {"a cover without an action",
       {"cover", "10.77.0.13", "0"},
       missing("open|close|stop|POSITION", "cover")},
      {"a light without its number", {"light", "10.77.0.14"}, missing("ID", "light")},
      {"a cover by name without an action",
       {"cover", "--project", "Home", "Blinds"},
       missing("open|close|stop|POSITION", "cover")},
      {"a light by name without anything",
       {"light", "--project", "Home"},
       missing("NAME", "light")},
      {"a number word",
       {"cover", "10.77.0.13", "one", "open"},
       refused("cli.badChannel", "channel", "one")},
      {"a host name",
       {"light", "lamp.local", "0", "on"},
       refused("cli.badAddress", "address", "lamp.local")},
      {"one too many",
       {"light", "10.77.0.14", "0", "on", "70"},
       refused("cli.extraOperand", "operand", "70")},
      {"a scan option",
       {"light", "10.77.0.14", "0", "on", "--concurrency", "4"},
       MessageRef{"cli.optionNotHere", {{"option", "--concurrency"}, {"command", "light"}}}},
      {"no-status",
       {"cover", "--no-status", "10.77.0.13", "0", "open"},
       MessageRef{"cli.optionNotHere", {{"option", "--no-status"}, {"command", "cover"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = parseArguments(c.arguments);
    if (const auto* error = std::get_if<MessageRef>(&c.expected)) {
      // For a refused row the error is all that counts; the invocation is not looked at.
      EXPECT_EQ(parsed.usageError, *error);
      continue;
    }
    // Ends the test when a row is refused unexpectedly, since there is no request to compare then.
    // The streamed name is evaluated only on failure, which is when usageError holds a value.
    ASSERT_EQ(parsed.usageError, std::nullopt) << parsed.usageError->key.name();
    const auto& invocation = parsed.invocation;
    // The number is passed apart from the invocation, because a name leaves invocation.channel
    // without a value. "Living room blinds" with 30 thus gives cover 0 at position 30.
    EXPECT_EQ(channelCommandFor(invocation, invocation.channel.value_or(0)),
              std::get<device::ChannelCommand>(c.expected));
    EXPECT_EQ(invocation.channelName, c.channelName);
    // The project must be set for the rows with a name and unset for the rows by address.
    EXPECT_EQ(invocation.options.project.has_value(), !c.channelName.empty());
  }
}

}  // namespace
}  // namespace velmora::cli
