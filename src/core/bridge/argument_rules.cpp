/*
 * Holds a command's JSON arguments against its rules and returns the first refusal found, or
 * nullopt when there is none. Unknown names are looked for before the rules are walked, so a
 * surplus argument is reported ahead of a missing or wrong one. The kind of a rule picks the
 * check, and only that kind's limits are read.
 */
#include "core/bridge/argument_rules.hpp"

#include <algorithm>

namespace velmora::bridge {
namespace {

std::string inQuotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::optional<std::string> checkString(const nlohmann::json& value, const ArgRule& rule) {
  if (!value.is_string()) {
    return "argument " + inQuotes(rule.name) + " must be a string";
  }
  const auto& text = value.get_ref<const std::string&>();
  // Counts bytes, not characters: "é" in UTF-8 takes two. A rule that leaves maxBytes at 0 accepts
  // only the empty string.
  if (text.size() > rule.maxBytes) {
    return "argument " + inQuotes(rule.name) + " is too long";
  }
  if (!rule.oneOf.empty() &&
      std::find(rule.oneOf.begin(), rule.oneOf.end(), text) == rule.oneOf.end()) {
    return "argument " + inQuotes(rule.name) + " has an unknown value";
  }
  return std::nullopt;
}

std::optional<std::string> checkInteger(const nlohmann::json& value, const ArgRule& rule) {
  // Unsigned values above the signed range are refused like any other out-of-range number.
  if (!value.is_number_integer() ||
      (value.is_number_unsigned() &&
       value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))) {
    return "argument " + inQuotes(rule.name) + " must be an integer";
  }
  // Fits by now: 9223372036854775808, one above INT64_MAX, was refused above as not an integer,
  // where this conversion would have changed its value.
  const auto number = value.get<std::int64_t>();
  // Both ends count as in range; with both limits left at 0, only 0 passes.
  if (number < rule.minValue || number > rule.maxValue) {
    return "argument " + inQuotes(rule.name) + " is out of range";
  }
  return std::nullopt;
}

std::optional<std::string> checkOne(const nlohmann::json& value, const ArgRule& rule) {
  switch (rule.kind) {
    case ArgKind::String:
      return checkString(value, rule);
    case ArgKind::Integer:
      return checkInteger(value, rule);
    case ArgKind::Boolean:
      if (!value.is_boolean()) {
        return "argument " + inQuotes(rule.name) + " must be true or false";
      }
      return std::nullopt;
  }
  // Reached only when kind holds a number outside the enumerators.
  return "argument " + inQuotes(rule.name) + " has an unknown kind";
}

}  // namespace

std::optional<std::string> checkArguments(const nlohmann::json& args,
                                          std::span<const ArgRule> rules) {
  if (!args.is_object()) {
    return "arguments must be a JSON object";
  }
  for (const auto& item : args.items()) {
    const std::string& name = item.key();
    const auto rule = std::find_if(rules.begin(), rules.end(),
                                   [&name](const ArgRule& r) { return r.name == name; });
    if (rule == rules.end()) {
      return "unexpected argument " + inQuotes(name);
    }
  }
  for (const auto& rule : rules) {
    const auto found = args.find(rule.name);
    if (found == args.end()) {
      // Optional means absent: an argument sent as null is present, goes to checkOne and is
      // refused.
      if (rule.optional) continue;
      return "missing argument " + inQuotes(rule.name);
    }
    if (auto refusal = checkOne(*found, rule)) {
      return refusal;
    }
  }
  return std::nullopt;
}

}  // namespace velmora::bridge
