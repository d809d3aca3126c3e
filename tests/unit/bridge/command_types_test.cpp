/*
 * Checks the text that commandTypesModule writes for a bridge::CommandTable, one TypeScript member
 * for each command, and the order in which the table hands out its commands. The first test fills
 * a table from rows of rules, generates the module once and compares the line that lineOf finds
 * for each command. The second needs no module and works with forEachCommand alone.
 */
#include "command_types.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::contract {
namespace {

using bridge::ArgKind;
using bridge::ArgRule;

constexpr std::array<std::string_view, 2> MODES{"room", "none"};

// The line that the module gives one command.
std::string lineOf(const std::string& module, std::string_view command) {
  // The closing quote and the colon are part of the search, so a longer name that starts the same
  // way does not match.
  const auto start = module.find("  \"" + std::string(command) + "\":");
  if (start == std::string::npos) return {};
  return module.substr(start, module.find('\n', start) - start);
}

TEST(CommandTypes, EachCommandHasItsArgumentsAsTheRulesAcceptThem) {
  struct Case {
    std::string_view command;
    std::vector<ArgRule> rules;
    std::string_view line;
  };
  // Kind, choices and optional shape the type, while maxBytes and maxValue leave no trace in it:
  // the optional integer at becomes at?: number.
  const Case cases[] = {
      {"view.none", {}, R"(  "view.none": Record<string, never>;)"},
      {"view.text", {{.name = "value", .maxBytes = 8}}, R"(  "view.text": { value: string; };)"},
      {"view.number",
       {{.name = "seq", .kind = ArgKind::Integer, .maxValue = 9}},
       R"(  "view.number": { seq: number; };)"},
      {"view.flag",
       {{.name = "on", .kind = ArgKind::Boolean}},
       R"(  "view.flag": { on: boolean; };)"},
      {"view.choice",
       {{.name = "mode", .maxBytes = 8, .oneOf = MODES}},
       R"(  "view.choice": { mode: "room" | "none"; };)"},
      {"view.optional",
       {{.name = "row", .maxBytes = 8},
        {.name = "at", .kind = ArgKind::Integer, .maxValue = 9, .optional = true}},
       R"(  "view.optional": { row: string; at?: number; };)"},
  };
  bridge::CommandTable table;
  for (const auto& c : cases) {
    table.add(std::string(c.command), c.rules, [](const nlohmann::json&, bridge::CommandReply) {});
  }
  const std::string module = commandTypesModule(table);
  EXPECT_NE(module.find("export interface CoreCommands {\n"), std::string::npos);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command));
    EXPECT_EQ(lineOf(module, c.command), c.line);
  }
}

TEST(CommandTypes, TheTableIsVisitedInTheOrderOfItsNames) {
  bridge::CommandTable table;
  // Added as root.b, app.a, root.a, so a table that kept the order of insertion would fail.
  for (const char* name : {"root.b", "app.a", "root.a"}) {
    table.add(name, {}, [](const nlohmann::json&, bridge::CommandReply) {});
  }
  std::vector<std::string> visited;
  table.forEachCommand(
      [&visited](std::string_view name, std::span<const ArgRule>) { visited.emplace_back(name); });
  EXPECT_EQ(visited, (std::vector<std::string>{"app.a", "root.a", "root.b"}));
}

}  // namespace
}  // namespace velmora::contract
