/*
 * Checks the replacement of {name} placeholders by comparing the complete output for each template
 * and parameter list. The rows cover which names count as placeholders, what happens to braces
 * that form none, and how inserted values are treated.
 */
#include "core/i18n/interpolate.hpp"

#include <gtest/gtest.h>

namespace velmora::i18n {
namespace {

TEST(Interpolate, FillsPlaceholdersByTheirRules) {
  struct Case {
    std::string_view name;
    std::string_view messageTemplate;
    MessageParams params;
    std::string_view expected;
  };
  // Rows with a forbidden name such as "a-b" also supply a value for it, so the text stays because
  // of the name rule and not for want of a parameter. In "{a{b}}" the first brace meets another
  // brace before it closes and remains text, then {b} becomes B, which gives "{aB}". With a =
  // "{b}", the template "{a}{b}" gives "{b}B", since the inserted braces are not looked at again.
  const Case cases[] = {
      {"no parameters leave the template as it is", "Kanal {number} {x}", {}, "Kanal {number} {x}"},
      {"one placeholder", "Kanal {number}", {{"number", "2"}}, "Kanal 2"},
      {"several, repeated and adjacent",
       "{hosts}/{max}{max} ({hosts})",
       {{"hosts", "65534"}, {"max", "1024"}},
       "65534/10241024 (65534)"},
      {"an unknown name stays with its braces", "a {foo} b {bar}", {{"bar", "B"}}, "a {foo} b B"},
      {"inserted text is not scanned again", "{a}{b}", {{"a", "{b}"}, {"b", "B"}}, "{b}B"},
      {"empty braces are text", "{} and {number}", {{"number", "1"}}, "{} and 1"},
      {"names hold only letters, digits and underscore",
       "{a-b} { a } {a.b} {x_1} {Ab9}",
       {{"a-b", "no"}, {" a ", "no"}, {"a.b", "no"}, {"x_1", "X"}, {"Ab9", "Y"}},
       "{a-b} { a } {a.b} X Y"},
      {"names are case-sensitive", "{Count} {count}", {{"count", "3"}}, "{Count} 3"},
      {"a non-ASCII name is text", "{größe}", {{"größe", "no"}}, "{größe}"},
      {"doubled braces keep the outer ones", "{{count}}", {{"count", "3"}}, "{3}"},
      {"an inner placeholder after a stray brace", "{a{b}}", {{"b", "B"}}, "{aB}"},
      {"unclosed braces are text", "x{count y{ {count", {{"count", "3"}}, "x{count y{ {count"},
      {"a closing brace alone is text", "} count}", {{"count", "3"}}, "} count}"},
      {"an empty value", "[{a}]", {{"a", ""}}, "[]"},
      {"text around non-ASCII characters", "„{a}\" — …", {{"a", "Ä"}}, "„Ä\" — …"},
      {"an empty template", "", {{"a", "x"}}, ""},
  };
  for (const auto& [name, messageTemplate, params, expected] : cases) {
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(interpolate(messageTemplate, params), expected);
  }
}

}  // namespace
}  // namespace velmora::i18n
