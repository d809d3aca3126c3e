/*
 * Builds the text of a TypeScript interface from the command table, one member per command, with
 * the argument rules turned into an object type.
 */
#include "command_types.hpp"

#include <span>
#include <string_view>

#include "typescript_text.hpp"

namespace velmora::contract {
namespace {

std::string argumentType(const bridge::ArgRule& rule) {
  switch (rule.kind) {
    case bridge::ArgKind::Integer:
      return "number";
    case bridge::ArgKind::Boolean:
      return "boolean";
    case bridge::ArgKind::String:
      break;
  }
  if (rule.oneOf.empty()) return "string";
  std::string type;
  for (const std::string_view value : rule.oneOf) {
    // The bar goes before every value but the first, so a single allowed value yields just its
    // quoted text.
    if (!type.empty()) type += " | ";
    type += quoted(value);
  }
  return type;
}

// A command without arguments takes only the empty object: `{}` would accept any object.
std::string argumentsType(std::span<const bridge::ArgRule> rules) {
  if (rules.empty()) return "Record<string, never>";
  std::string type = "{";
  for (const bridge::ArgRule& rule : rules) {
    // A required text `value` and an optional integer `seq` give `{ value: string; seq?: number;
    // }`.
    type += ' ';
    type += rule.name;
    type += rule.optional ? "?: " : ": ";
    type += argumentType(rule);
    type += ';';
  }
  return type + " }";
}

}  // namespace

std::string commandTypesModule(const bridge::CommandTable& table) {
  std::string module = generatedHeader(
      "The commands of the core's command table, each with the arguments its rules accept.");
  module += "export interface CoreCommands {\n";
  table.forEachCommand([&module](std::string_view name, std::span<const bridge::ArgRule> rules) {
    // Command names such as project.create contain a dot, so they need quotes; argument names are
    // written bare and must be valid identifiers.
    module += "  " + quoted(name) + ": " + argumentsType(rules) + ";\n";
  });
  module += "}\n";
  return module;
}

}  // namespace velmora::contract
