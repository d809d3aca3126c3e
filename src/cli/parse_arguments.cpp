/*
 * Turns the arguments into an Invocation in two stages. walkArguments goes through the words once,
 * applies each option as it comes and sets the other words aside, because an option may stand
 * before the command it belongs to. parseArguments then settles help and version, looks up the
 * command, and checks the options and operands against it. Reading goes on after an error, so that
 * later options still take effect.
 */
#include "cli/parse_arguments.hpp"

#include <string>
#include <vector>

#include "cli/command_operands.hpp"
#include "cli/option_table.hpp"

namespace velmora::cli {
namespace {

// What the walk over the arguments collects before the command is known.
struct Walk {
  Options options;
  // Views of the caller's text, with the command name first.
  std::vector<std::string_view> operands;
  // In the order given, repeats included. An option whose value was refused is in here too.
  std::vector<const OptionSpec*> given;
  bool help = false;
  bool version = false;
  std::optional<i18n::MessageRef> error;

  // Later messages are dropped, so the order of the calls sets the precedence: errors of the walk,
  // then of the command, then of its options, then of its operands.
  void fail(i18n::MessageRef message) {
    if (!error) error = std::move(message);
  }
};

i18n::MessageRef withName(i18n::MessageKey key, std::string_view param, std::string_view value) {
  return {key, {{std::string(param), std::string(value)}}};
}

// Reads one option at arguments[index]; returns the index of the last argument it used.
std::size_t readOption(Walk& walk, std::span<const std::string_view> arguments, std::size_t index) {
  const std::string_view argument = arguments[index];
  if (argument == "--help" || argument == "-h") {
    walk.help = true;
    return index;
  }
  if (argument == "--version") {
    walk.version = true;
    return index;
  }
  const auto equals = argument.find('=');
  // Without a '=', equals is npos and substr keeps the whole argument. Only the first '=' splits,
  // so "--project=a=b" has the value "a=b".
  const std::string_view name = argument.substr(0, equals);
  const OptionSpec* spec = argument.starts_with("--") ? findOption(name) : nullptr;
  // An option that takes no value but is given one, as in "--json=1", is reported as unknown with
  // its value still attached.
  if (spec == nullptr || (!spec->takesValue && equals != std::string_view::npos)) {
    walk.fail(withName("cli.unknownOption", "option", argument));
    return index;
  }
  std::string_view value;
  if (equals != std::string_view::npos) {
    value = argument.substr(equals + 1);
  } else if (spec->takesValue) {
    if (index + 1 == arguments.size()) {
      walk.fail(withName("cli.missingValue", "option", name));
      return index;
    }
    // The next word is the value whatever it looks like: "--project --json" asks for a project
    // called "--json" and does not turn JSON on.
    value = arguments[++index];
  }
  walk.given.push_back(spec);
  if (auto refusal = spec->apply(walk.options, name, value)) walk.fail(std::move(*refusal));
  return index;
}

Walk walkArguments(std::span<const std::string_view> arguments) {
  Walk walk;
  bool optionsEnded = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      // A lone "-" is too short for this branch and becomes an operand. readOption returns the
      // last argument it used, so the loop's own increment steps past a separate value.
      index = readOption(walk, arguments, index);
    } else {
      walk.operands.push_back(argument);
    }
  }
  return walk;
}

}  // namespace

ParsedArguments parseArguments(std::span<const std::string_view> arguments) {
  Walk walk = walkArguments(arguments);
  ParsedArguments parsed;
  parsed.invocation.options = walk.options;
  if (walk.help || walk.version) {
    // With both given, help wins over version.
    parsed.invocation.command = walk.help ? Command::help : Command::version;
    return parsed;
  }
  if (walk.operands.empty()) {
    walk.fail({"cli.noCommand", {}});
    parsed.usageError = walk.error;
    return parsed;
  }
  const auto command = commandNamed(walk.operands.front());
  if (!command) {
    walk.fail(withName("cli.unknownCommand", "command", walk.operands.front()));
    parsed.usageError = walk.error;
    return parsed;
  }
  parsed.invocation.command = *command;
  for (const OptionSpec* spec : walk.given) {
    if (!spec->appliesTo.contains(*command)) {
      walk.fail(
          {"cli.optionNotHere",
           {{"option", std::string(spec->name)}, {"command", std::string(commandName(*command))}}});
    }
  }
  // Skipping the first word is valid because an empty list has already returned above.
  const std::span<const std::string_view> operands(walk.operands.begin() + 1, walk.operands.end());
  if (auto refusal = readOperands(parsed.invocation, operands)) walk.fail(std::move(*refusal));
  parsed.usageError = walk.error;
  return parsed;
}

}  // namespace velmora::cli
