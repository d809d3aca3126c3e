/*
 * Checks a JSON parser that takes a nesting limit and answers with no value instead of throwing.
 * Valid text is compared with what nlohmann::json makes of it, and malformed text must be refused.
 * The depth tests sit on both sides of the limit, with brackets inside strings left out of the
 * count, and end with nesting far beyond it.
 */
#include "core/text/json_bounded.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velmora::text {
namespace {

// Wraps the number 1 in the given depth of brackets, so nested(3, "[", "]") gives [[[1]]], which
// has a depth of 3.
std::string nested(std::size_t depth, const std::string& open, const std::string& close) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += open;
  text += "1";
  for (std::size_t i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(ParseJsonBounded, ParsesOneJsonValue) {
  EXPECT_EQ(parseJsonBounded(R"( {"a": [1, true, null, "x"]} )"),
            nlohmann::json::parse(R"({"a": [1, true, null, "x"]})"));
  EXPECT_EQ(parseJsonBounded("42"), nlohmann::json(42));
  EXPECT_EQ(parseJsonBounded(R"("caf\u00e9")"), nlohmann::json("caf\xC3\xA9"));
}

TEST(ParseJsonBounded, RefusesTextThatIsNotOneJsonValue) {
  const char* const cases[] = {
      "",      " ",      "{",        "}",       "nul",      "1 2", "[1,]",    "{'a':1}",
      "[1] x", "\"open", "\"\xFF\"", "// c\n1", "]]]]]]]]", "NaN", "{\"a\"}", "\"\\x41\"",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseJsonBounded(text).has_value());
  }
}

TEST(ParseJsonBounded, AcceptsNestingUpToTheLimitAndNoDeeper) {
  // With a limit of 0 only a bare value passes; even an empty array is one level.
  EXPECT_TRUE(parseJsonBounded("1", 0).has_value());
  EXPECT_FALSE(parseJsonBounded("[]", 0).has_value());
  EXPECT_TRUE(parseJsonBounded(nested(3, "[", "]"), 3).has_value());
  EXPECT_FALSE(parseJsonBounded(nested(4, "[", "]"), 3).has_value());
  EXPECT_TRUE(parseJsonBounded(nested(3, "{\"a\":", "}"), 3).has_value());
  EXPECT_FALSE(parseJsonBounded(nested(4, "{\"a\":", "}"), 3).has_value());
  EXPECT_TRUE(parseJsonBounded(nested(DEFAULT_MAX_JSON_DEPTH, "[", "]")).has_value());
  EXPECT_FALSE(parseJsonBounded(nested(DEFAULT_MAX_JSON_DEPTH + 1, "[", "]")).has_value());
  // Siblings do not add up: depth is nesting, not the number of brackets.
  EXPECT_TRUE(parseJsonBounded("[[1],[2],{\"a\":3}]", 2).has_value());
}

TEST(ParseJsonBounded, IgnoresBracketsInsideStrings) {
  EXPECT_EQ(parseJsonBounded(R"(["[[[{{{"])", 1), nlohmann::json::array({"[[[{{{"}));
  // An escaped quote does not end the string, so the brackets after it are still text.
  EXPECT_EQ(parseJsonBounded(R"(["\"[[[", "\\"])", 1), nlohmann::json::array({"\"[[[", "\\"}));
  // Here the backslash is the escaped character, so the next quote does end the string and the
  // brackets after it count: one outer and two inner make 3, above the limit of 2.
  EXPECT_FALSE(parseJsonBounded(R"(["\\", [[1]]])", 2).has_value());
}

TEST(ParseJsonBounded, RefusesHostileNestingWithoutRecursing) {
  EXPECT_FALSE(parseJsonBounded(nested(1'000'000, "[", "]")).has_value());
  // Brackets that are never closed must be refused as well, without using up the stack.
  EXPECT_FALSE(parseJsonBounded(std::string(1'000'000, '{')).has_value());
}

}  // namespace
}  // namespace velmora::text
