#include "core/text/json_lone_surrogates.hpp"

#include <gtest/gtest.h>

#include "core/text/json_bounded.hpp"

namespace velmora::text {
namespace {

TEST(ReplaceLoneSurrogateEscapes, ReplacesOnlyLoneSurrogatesInsideStrings) {
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"name": "\ud800"})", R"({"name": "\ufffd"})"},
      {R"({"name": "A\uDBFFB"})", R"({"name": "A\ufffdB"})"},
      {R"(["\udc00"])", R"(["\ufffd"])"},
      {R"(["\ud83d\udca1"])", R"(["\ud83d\udca1"])"},
      {R"(["\ud800\ud83d\udca1"])", R"(["\ufffd\ud83d\udca1"])"},
      {R"(["\ud83d\udca1\udca1"])", R"(["\ud83d\udca1\ufffd"])"},
      {R"(["\ud800\n"])", R"(["\ufffd\n"])"},
      {R"(["\u00e9\u0041"])", R"(["\u00e9\u0041"])"},
      {R"(["\\ud800"])", R"(["\\ud800"])"},      // an escaped backslash, then plain text
      {R"(["\"\ud800"])", R"(["\"\ufffd"])"},    // an escaped quote keeps the string open
      {R"({"\ud800": 1})", R"({"\ufffd": 1})"},  // member names are strings too
      {R"(["\ud80"])", R"(["\ud80"])"},          // not an escape of four digits: left to the parser
      {R"(\ud800)", R"(\ud800)"},                // outside of strings nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(replaceLoneSurrogateEscapes(c.json), c.expected);
  }
}

TEST(ReplaceLoneSurrogateEscapes, MakesARefusedStringReadable) {
  const char* const json = R"({"name": "Lamp \ud800"})";
  EXPECT_FALSE(parseJsonBounded(json));
  const auto parsed = parseJsonBounded(replaceLoneSurrogateEscapes(json));
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)["name"], "Lamp \xEF\xBF\xBD");
}

}  // namespace
}  // namespace velmora::text
