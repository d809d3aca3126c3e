/*
 * Pins down how store text is read and written. Reading accepts one JSON object within a depth
 * limit and keeps its top-level members as pieces of text; writing gives one fixed form with
 * sorted names, two-space indents and numbers written whole or shortest. The tests feed literal
 * text through the parser, compare the written form with a golden file or literals, and read the
 * golden file back to show that nothing is lost on the way.
 */
#include "core/storage/store_text.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace velmora::storage {
namespace {

using nlohmann::json;

// A file that cannot be opened reads as an empty string, which is why the caller checks for that
// before it compares. Binary mode keeps line ends as they are in the file.
std::string readGolden(const char* name) {
  std::ifstream file(std::string{VELMORA_STORAGE_GOLDEN_DIR} + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(StoreText, WritesTheExactFileForm) {
  // Read through the parser, so that numbers such as 2.0 arrive as the parser makes them.
  const char* const text =
      R"({"text": "quote\" back\\ slash\/ tab\t nl\n cr\r bs\b ff\f one\u0001 us\u001F del\u007f \u00e9 ✓ \ud83d\ude00",
    "projects": {"version": 1.0, "projects": [], "activeProjectId": null,
      "numbers": [1, 2.0, -3.0, -0.0, 1e2, 2.5, 0.1, 18446744073709551615, true, false, {}, []]},
    "ordering": {"é": 1, "a": 2, "B": 3, "aa": 4, "": 5}, "language": "hr"})";
  const std::optional<Store> store = parseStoreText(text);
  ASSERT_TRUE(store);
  const std::string golden = readGolden("store_form.json");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(formatStore(*store), golden);
  EXPECT_EQ(parseStoreText(golden), store);
}

TEST(StoreText, EmptyStoreIsAnEmptyObject) { EXPECT_EQ(formatStore({}), "{}"); }

// Doubles with a whole value lose their fraction as long as a signed or unsigned 64-bit integer
// can hold them: 1e19 lies below 2^64, about 1.8e19, and is written in full, while 1e20 lies above
// it and keeps its exponent.
TEST(StoreText, NumbersAreWrittenWholeOrShortest) {
  struct Case {
    json value;
    const char* written;
  };
  const Case cases[] = {
      {2.0, "2"},
      {-0.0, "0"},
      {-7.0, "-7"},
      {1e18, "1000000000000000000"},
      {1e19, "10000000000000000000"},  // above the signed range, within the unsigned one
      {-9223372036854775808.0, "-9223372036854775808"},
      {0.5, "0.5"},
      {0.1, "0.1"},
      {1e-7, "1e-07"},
      {1e20, "1e+20"},  // no 64-bit integer holds it
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(formatStoreValue(c.value), c.written);
  }
}

TEST(StoreText, InvalidUtf8IsReplacedNotThrown) {
  // The bytes E2 9C begin a three-byte character that the blank cuts short, and they become one
  // replacement together, not one each. The final C3 is cut short by the end of the string.
  const json value = {{"bad\xff key", "cut \xe2\x9c text \xc3"}};
  std::string written;
  ASSERT_NO_THROW(written = formatStoreValue(value));
  EXPECT_EQ(written, "{\n  \"bad\xEF\xBF\xBD key\": \"cut \xEF\xBF\xBD text \xEF\xBF\xBD\"\n}");
}

// The surrounding object is a level of its own, so n arrays give a depth of n + 1. That is why
// MAX_STORE_DEPTH - 1 arrays still pass below and MAX_STORE_DEPTH arrays do not.
std::string nested(int arrays) {
  return R"({"a": )" + std::string(static_cast<std::size_t>(arrays), '[') +
         std::string(static_cast<std::size_t>(arrays), ']') + "}";
}

TEST(StoreText, ReadsOnlyJsonObjects) {
  struct Case {
    const char* what;
    std::string text;
    bool object;
  };
  const Case cases[] = {
      {"empty object", "{}", true},
      {"with byte-order mark", "\xEF\xBB\xBF{\"a\": 1}", true},
      {"surrounding blanks", " \n{\"a\": [1]}\n ", true},
      {"deepest allowed nesting", nested(MAX_STORE_DEPTH - 1), true},
      {"empty text", "", false},
      {"broken text", R"({"a": )", false},
      {"trailing garbage", R"({"a": 1} x)", false},
      {"array", "[1, 2]", false},
      {"null", "null", false},
      {"string", R"("text")", false},
      {"invalid UTF-8 in a string", "{\"a\": \"\xff\"}", false},
      {"nesting too deep", nested(MAX_STORE_DEPTH), false},
      {"hostile nesting", nested(100000), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parseStoreText(c.text).has_value(), c.object);
  }
}

TEST(StoreText, CutsEachMemberOutOfTheTextWhateverItHolds) {
  struct Case {
    const char* what;
    std::string text;
    Store expected;
  };
  const Case cases[] = {
      {"brackets and quotes inside strings",
       R"({"a": "}],\"{[", "b": ["]", {"c": "\\"}], "d": {}})",
       {{"a", "}],\"{["}, {"b", json::array({"]", {{"c", "\\"}}})}, {"d", json::object()}}},
      {"blanks everywhere", "\xEF\xBB\xBF \n{ \"a\" :\t1 ,\r\n\"b\":[ ] } \n",
       {{"a", 1}, {"b", json::array()}}},
      {"the last of two members counts", R"({"a": 1, "b": 2, "a": {"x": [3]}})",
       {{"a", {{"x", {3}}}}, {"b", 2}}},
      {"escaped names", R"({"\u0061\n": true, "\\": null})",
       {{"a\n", true}, {"\\", nullptr}}},
      {"numbers as written", R"({"n": -1.5e3, "m": 0})", {{"m", 0}, {"n", -1500.0}}},
  };
  // Comparing whole stores also catches a member that was cut too long, too short or under the
  // wrong name, as happens when a bracket or an escaped quote inside a string is taken for
  // structure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Store> store = parseStoreText(c.text);
    ASSERT_TRUE(store);
    EXPECT_EQ(*store, c.expected);
  }
}

TEST(StoreText, KeepsAMemberAsItsTextUntilItIsWritten) {
  const std::optional<Store> store = parseStoreText(R"({"projects": {"b": 2.0, "a": [ ]}})");
  ASSERT_TRUE(store);
  // The member's text still has its own order and blanks, and 2.0 as it was typed. Only formatting
  // sorts the names, closes up the empty array and turns 2.0 into 2.
  EXPECT_EQ(*store->at("projects").jsonText(), R"({"b": 2.0, "a": [ ]})");
  EXPECT_EQ(formatStore(*store), "{\n  \"projects\": {\n    \"a\": [],\n    \"b\": 2\n  }\n}");
}

TEST(StoreText, KeepsTopLevelMembersAsRead) {
  const std::optional<Store> store =
      parseStoreText(R"({"projects": {"version": 1}, "other": [null, "x"], "language": "de"})");
  ASSERT_TRUE(store);
  const Store expected{
      {"language", "de"}, {"other", json::array({nullptr, "x"})}, {"projects", {{"version", 1}}}};
  EXPECT_EQ(*store, expected);
}

}  // namespace
}  // namespace velmora::storage
