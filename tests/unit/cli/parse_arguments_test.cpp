/*
 * Drives parseArguments with tables of typed words. One test covers what is accepted and compares
 * the whole Invocation; another covers what is refused and compares the key of the usage error.
 * Two more look at the parameters of an error and at the options that hold despite one. This works
 * because the result carries an invocation beside the optional usageError. Expected invocations
 * start from the default and are altered by small functions, so a row shows only what differs.
 */
#include "cli/parse_arguments.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velmora::cli {
namespace {

using std::chrono::milliseconds;

// One accepted command line. The expectation is a function and not a value, so a row names just
// the fields that differ from a default Invocation.
struct Case {
  const char* name;
  std::vector<std::string_view> arguments;
  // Turns a default invocation into the one expected.
  std::function<void(Invocation&)> expected;
};

// Builds such a function: it sets the command and then lets more alter the rest. Both are captured
// by copy, since the result outlives the call. An empty std::function tests as false, so rows
// without further fields can leave more out.
auto command(Command which, std::function<void(Invocation&)> more = {}) {
  return [which, more](Invocation& invocation) {
    invocation.command = which;
    if (more) more(invocation);
  };
}

TEST(ParseArguments, ReadsEveryCommandAndOption) {
  const Case cases[] = {
      {"networks", {"networks"}, command(Command::networks)},
      {"json before the command",
       {"--json", "networks"},
       command(Command::networks, [](auto& i) { i.options.json = true; })},
      {"json after the command",
       {"networks", "--json"},
       command(Command::networks, [](auto& i) { i.options.json = true; })},
      {"scan without a range", {"scan"}, command(Command::scan)},
      {"scan drops typed host bits",
       {"scan", "192.168.1.77"},
       command(Command::scan,
               [](auto& i) {
                 i.range = net::Ipv4Range{"192.168.1.0", 24};
               })},
      {"scan with every option",
       {"scan", "--timeout", "250", "--concurrency=8", "--no-status", "10.77.0.0/24"},
       command(Command::scan,
               [](auto& i) {
                 // A value may follow as the next word or after an equals sign; this row mixes
                 // both and puts the range after the options.
                 i.options.timeout = milliseconds{250};
                 i.options.concurrency = 8;
                 i.options.noStatus = true;
                 i.range = net::Ipv4Range{"10.77.0.0", 24};
               })},
      {"the largest numbers",
       {"scan", "--timeout=60000", "--concurrency", "1024"},
       command(Command::scan,
               [](auto& i) {
                 // Both limits are included: 60000 and 1024 pass here, while 60001 and 1025 are
                 // refused in the next test.
                 i.options.timeout = milliseconds{60000};
                 i.options.concurrency = 1024;
               })},
      {"status reads leading zeros as decimal",
       {"status", "192.168.001.010"},
       command(Command::status, [](auto& i) { i.address = "192.168.1.10"; })},
      {"switch by address",
       {"switch", "10.77.0.20", "0", "on"},
       command(Command::switchChannel,
               [](auto& i) {
                 i.address = "10.77.0.20";
                 i.channel = 0;
                 i.action = device::SwitchAction::On;
               })},
      {"switch with a time limit after it",
       {"switch", "10.77.0.26", "1", "toggle", "--timeout=900"},
       command(Command::switchChannel,
               [](auto& i) {
                 i.address = "10.77.0.26";
                 i.channel = 1;
                 i.action = device::SwitchAction::Toggle;
                 i.options.timeout = milliseconds{900};
               })},
      {"switch by name in a project",
       {"switch", "--project", "Home", "Pool pump", "off"},
       command(Command::switchChannel,
               [](auto& i) {
                 // With a project the first operand is a name, so address and channel are expected
                 // to keep their defaults.
                 i.options.project = "Home";
                 i.channelName = "Pool pump";
                 i.action = device::SwitchAction::Off;
               })},
      {"a name that looks like an option, after --",
       {"switch", "--project=Home", "--", "-odd name", "off"},
       command(Command::switchChannel,
               [](auto& i) {
                 // After -- a leading dash no longer marks an option, so "-odd name" is taken as
                 // the operand.
                 i.options.project = "Home";
                 i.channelName = "-odd name";
                 i.action = device::SwitchAction::Off;
               })},
      {"a password on standard input",
       {"--password-stdin", "status", "10.77.0.24"},
       command(Command::status,
               [](auto& i) {
                 // Only a flag is recorded; the words carry no password. The row also shows an
                 // option standing before the command.
                 i.options.passwordFromStdin = true;
                 i.address = "10.77.0.24";
               })},
      {"projects in Croatian",
       {"projects", "--language", "hr"},
       command(Command::projects, [](auto& i) { i.options.language = i18n::Language::Hr; })},
      {"help", {"--help"}, command(Command::help)},
      {"short help", {"-h"}, command(Command::help)},
      {"help wins over errors",
       {"scan", "--bogus", "8.8.8.0/24", "--help"},
       command(Command::help)},
      {"version", {"status", "--version"}, command(Command::version)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = parseArguments(c.arguments);
    // Unlike an ASSERT this lets the test go on, so the invocation of a wrongly refused row is
    // compared as well.
    EXPECT_EQ(parsed.usageError, std::nullopt)
        << (parsed.usageError ? parsed.usageError->key.name() : std::string_view());
    // Starting from the defaults makes the comparison fail too when parsing sets a field that the
    // row does not mention. For the row where help wins, nothing of the scan may be left.
    Invocation expected;
    c.expected(expected);
    EXPECT_EQ(parsed.invocation, expected);
  }
}

TEST(ParseArguments, RefusesWhatCannotRunWithTheFirstReason) {
  // One refused command line with the key of its reason; the parameters are left to the test after
  // this one.
  struct Refusal {
    const char* name;
    std::vector<std::string_view> arguments;
    i18n::MessageKey key;
  };
  const Refusal cases[] = {
      {"nothing", {}, "cli.noCommand"},
      {"only options", {"--json"}, "cli.noCommand"},
      {"an unknown command", {"frobnicate"}, "cli.unknownCommand"},
      {"a command in capitals", {"SCAN"}, "cli.unknownCommand"},
      {"an unknown option", {"scan", "--frob"}, "cli.unknownOption"},
      {"a single dash word", {"scan", "-x"}, "cli.unknownOption"},
      {"a value for a flag", {"networks", "--json=yes"}, "cli.unknownOption"},
      {"a value missing at the end", {"scan", "--timeout"}, "cli.missingValue"},
      {"a time limit of zero", {"scan", "--timeout", "0"}, "cli.badNumber"},
      {"a time limit above a minute", {"scan", "--timeout=60001"}, "cli.badNumber"},
      {"a negative time limit", {"scan", "--timeout", "-5"}, "cli.badNumber"},
      {"a time limit with a unit", {"scan", "--timeout", "300ms"}, "cli.badNumber"},
      {"a time limit in exponent form", {"scan", "--timeout", "1e3"}, "cli.badNumber"},
      {"too many at once", {"scan", "--concurrency", "1025"}, "cli.badNumber"},
      {"a huge number", {"scan", "--concurrency", "99999999999999999999999"}, "cli.badNumber"},
      {"a language in capitals", {"networks", "--language", "DE"}, "cli.badLanguage"},
      {"a language with a region", {"networks", "--language=de-AT"}, "cli.badLanguage"},
      {"a scan option for status",
       {"status", "10.0.0.1", "--concurrency", "4"},
       "cli.optionNotHere"},
      {"no-status for networks", {"networks", "--no-status"}, "cli.optionNotHere"},
      {"a project for projects", {"projects", "--project", "Home"}, "cli.optionNotHere"},
      {"a password for a scan", {"scan", "--password-stdin"}, "cli.optionNotHere"},
      // A password is never taken as an argument, where the process list shows it to everyone.
      {"a password as an argument",
       {"status", "10.0.0.1", "--password-stdin=secret"},
       "cli.unknownOption"},
      {"a password option", {"status", "10.0.0.1", "--password", "secret"}, "cli.unknownOption"},
      {"a time limit for projects", {"projects", "--timeout", "100"}, "cli.optionNotHere"},
      {"status without an address", {"status"}, "cli.missingOperand"},
      {"status with two addresses", {"status", "10.0.0.1", "10.0.0.2"}, "cli.extraOperand"},
      {"networks with an operand", {"networks", "eth0"}, "cli.extraOperand"},
      {"scan with two ranges", {"scan", "10.0.0.0/24", "10.0.1.0/24"}, "cli.extraOperand"},
      {"a host name", {"status", "shelly.local"}, "cli.badAddress"},
      {"an address with a port", {"status", "10.0.0.1:80"}, "cli.badAddress"},
      {"an address with a path", {"switch", "10.0.0.1/relay", "0", "on"}, "cli.badAddress"},
      {"a channel word", {"switch", "10.0.0.1", "one", "on"}, "cli.badChannel"},
      {"a channel with a sign", {"switch", "10.0.0.1", "+1", "on"}, "cli.badChannel"},
      {"a channel beyond int", {"switch", "10.0.0.1", "99999999999", "on"}, "cli.badChannel"},
      {"a negative channel reads as an option",
       {"switch", "10.0.0.1", "-1", "on"},
       "cli.unknownOption"},
      {"an unknown action", {"switch", "10.0.0.1", "0", "flip"}, "cli.badAction"},
      {"an action in capitals", {"switch", "10.0.0.1", "0", "ON"}, "cli.badAction"},
      {"switch without an action", {"switch", "10.0.0.1", "0"}, "cli.missingOperand"},
      {"switch by name without an action",
       {"switch", "--project", "Home", "Pool pump"},
       "cli.missingOperand"},
      {"switch by name with an address too",
       {"switch", "--project", "Home", "10.0.0.1", "0", "on"},
       "cli.extraOperand"},
      {"a public range", {"scan", "8.8.8.0/24"}, "range.notPrivate"},
      {"a range too large", {"scan", "10.0.0.0/16"}, "range.tooLarge"},
      {"a range without hosts", {"scan", "10.0.0.0/31"}, "range.noHosts"},
      {"no range at all", {"scan", "nonsense"}, "range.invalid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = parseArguments(c.arguments);
    // An assertion, because the next line reads through the optional, which is undefined when it
    // is empty.
    ASSERT_TRUE(parsed.usageError.has_value());
    EXPECT_EQ(parsed.usageError->key, c.key);
  }
}

TEST(ParseArguments, ErrorsNameWhatWasWrong) {
  // Here the whole MessageRef is expected, with the parameters that fill the message.
  struct Named {
    std::vector<std::string_view> arguments;
    i18n::MessageRef expected;
  };
  const Named cases[] = {
      {{"scan", "--timeout", "0"},
       {"cli.badNumber",
        {{"option", "--timeout"}, {"min", "1"}, {"max", "60000"}, {"value", "0"}}}},
      {{"status", "10.0.0.1", "--no-status"},
       {"cli.optionNotHere", {{"option", "--no-status"}, {"command", "status"}}}},
      {{"switch", "10.0.0.1"},
       {"cli.missingOperand", {{"operand", "CHANNEL"}, {"command", "switch"}}}},
      {{"scan", "10.0.0.0/31"}, {"range.noHosts", {{"prefix", "31"}}}},
      // The first thing wrong is the one reported.
      {{"status", "--frob", "shelly.local"}, {"cli.unknownOption", {{"option", "--frob"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.key);
    EXPECT_EQ(parseArguments(c.arguments).usageError, c.expected);
  }
}

TEST(ParseArguments, LanguageAndJsonHoldForTheError) {
  // The unknown command comes first, yet the options after it must still be read, so that the
  // error can be given in French and as JSON.
  const std::vector<std::string_view> arguments{"frobnicate", "--json", "--language", "fr"};
  const auto parsed = parseArguments(arguments);
  ASSERT_TRUE(parsed.usageError.has_value());
  EXPECT_TRUE(parsed.invocation.options.json);
  EXPECT_EQ(parsed.invocation.options.language, i18n::Language::Fr);
}

}  // namespace
}  // namespace velmora::cli
