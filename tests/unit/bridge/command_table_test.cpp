/*
 * Checks the two gates a page's command passes: the envelope parser, which turns text into a name
 * and arguments, and the table, which checks those against the command's rules before it calls the
 * handler. Either gate answers with a refusal text, and the tests compare that text exactly. A
 * small example table with a call counter shows whether a handler ran.
 */
#include "core/bridge/command_table.hpp"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "core/bridge/command_message.hpp"

namespace velmora::bridge {
namespace {

// Kept at namespace scope so that it outlives every table whose rules refer to it.
constexpr std::array<std::string_view, 2> MODES{"room", "category"};

// Runs one command and returns its outcome; fails the test unless exactly one reply came.
CommandOutcome run(const CommandTable& table, std::string_view name, const nlohmann::json& args) {
  // The callback writes to this local, so the helper suits only handlers that reply before
  // dispatch returns.
  std::vector<CommandOutcome> outcomes;
  table.dispatch(name, args, [&outcomes](CommandOutcome outcome) { outcomes.push_back(outcome); });
  EXPECT_EQ(outcomes.size(), 1U);
  // Without a reply there is no first element to read, so a refusal stands in and the caller's
  // checks can go on.
  return outcomes.empty() ? CommandOutcome{CommandRefusal{"no reply"}} : outcomes.front();
}

// Gives an empty text for an answer, which can't be mistaken for one of the expected refusals.
std::string refusalOf(const CommandOutcome& outcome) {
  const auto* refusal = std::get_if<CommandRefusal>(&outcome);
  return refusal ? refusal->text : std::string();
}

// The handlers keep a reference to the counter, so it has to live as long as the returned table.
CommandTable exampleTable(int& calls) {
  CommandTable table;
  // Limits are inclusive: for seq, 1 and 100 pass while 0 and 101 don't, and a value of five bytes
  // is still accepted.
  table.add("demo.set",
            {ArgRule{.name = "mode", .kind = ArgKind::String, .maxBytes = 10, .oneOf = MODES},
             ArgRule{.name = "value", .kind = ArgKind::String, .maxBytes = 5},
             ArgRule{.name = "seq", .kind = ArgKind::Integer, .minValue = 1, .maxValue = 100},
             ArgRule{.name = "on", .kind = ArgKind::Boolean}},
            [&calls](const nlohmann::json& args, CommandReply reply) {
              ++calls;
              reply(CommandAnswer{args["value"]});
            });
  table.add("demo.none", {}, [&calls](const nlohmann::json&, CommandReply reply) {
    ++calls;
    reply(CommandAnswer{nullptr});
  });
  return table;
}

// Each case starts from arguments that pass and breaks one thing, so the refusal can only come
// from that rule.
TEST(CommandTable, RefusesWhatItDoesNotHoldOrWhatBreaksARule) {
  const nlohmann::json good = {{"mode", "room"}, {"value", "abc"}, {"seq", 3}, {"on", true}};
  auto with = [&good](const char* key, nlohmann::json value) {
    auto args = good;
    args[key] = std::move(value);
    return args;
  };
  auto without = [&good](const char* key) {
    auto args = good;
    args.erase(key);
    return args;
  };
  struct Case {
    std::string_view name;
    std::string_view command;
    nlohmann::json args;
    std::string refusal;
  };
  // A number above the signed 64-bit range is refused as not an integer, not as out of range. A
  // float isn't rounded, and neither text nor the number 1 is converted to the wanted type.
  const Case cases[] = {
      {"unknown name", "demo.unknown", nlohmann::json::object(), "unknown command"},
      {"name differs in case", "Demo.none", nlohmann::json::object(), "unknown command"},
      {"args an array", "demo.none", nlohmann::json::array(), "arguments must be a JSON object"},
      {"args a string", "demo.none", "x", "arguments must be a JSON object"},
      {"extra argument", "demo.none", {{"x", 1}}, "unexpected argument \"x\""},
      {"missing argument", "demo.set", without("seq"), "missing argument \"seq\""},
      {"string of wrong type", "demo.set", with("value", 5), "argument \"value\" must be a string"},
      {"string too long", "demo.set", with("value", "abcdef"), "argument \"value\" is too long"},
      {"value not allowed", "demo.set", with("mode", "floor"),
       "argument \"mode\" has an unknown value"},
      {"integer as float", "demo.set", with("seq", 1.5), "argument \"seq\" must be an integer"},
      {"integer as text", "demo.set", with("seq", "2"), "argument \"seq\" must be an integer"},
      {"integer too small", "demo.set", with("seq", 0), "argument \"seq\" is out of range"},
      {"integer too big", "demo.set", with("seq", 101), "argument \"seq\" is out of range"},
      {"huge unsigned", "demo.set", with("seq", UINT64_MAX), "argument \"seq\" must be an integer"},
      {"boolean as number", "demo.set", with("on", 1), "argument \"on\" must be true or false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    const auto table = exampleTable(calls);
    EXPECT_EQ(refusalOf(run(table, c.command, c.args)), c.refusal);
    // The rules are applied before the handler is called, so a refused command has no effect.
    EXPECT_EQ(calls, 0);
  }
}

// The values sit on the limits: five bytes for value and 100 for seq.
TEST(CommandTable, RunsACommandWhoseArgumentsPass) {
  int calls = 0;
  const auto table = exampleTable(calls);
  const auto outcome = run(table, "demo.set",
                           {{"mode", "category"}, {"value", "12345"}, {"seq", 100}, {"on", false}});
  ASSERT_TRUE(std::holds_alternative<CommandAnswer>(outcome));
  EXPECT_EQ(std::get<CommandAnswer>(outcome).value, "12345");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(table.contains("demo.none"));
  // Only whole names count; the part before the dot isn't a command.
  EXPECT_FALSE(table.contains("demo"));
}

// A throw before any reply becomes a refusal. After a reply the answer stands and no second one is
// sent, which the count in run checks.
TEST(CommandTable, AHandlerThatThrowsIsAnsweredOnce) {
  CommandTable table;
  table.add("demo.fail", {},
            [](const nlohmann::json&, CommandReply) { throw std::runtime_error("broken"); });
  table.add("demo.answerThenFail", {}, [](const nlohmann::json&, CommandReply reply) {
    reply(CommandAnswer{1});
    throw std::runtime_error("broken");
  });
  EXPECT_EQ(refusalOf(run(table, "demo.fail", nlohmann::json::object())), "the command failed");
  EXPECT_TRUE(std::holds_alternative<CommandAnswer>(
      run(table, "demo.answerThenFail", nlohmann::json::object())));
}

TEST(CommandMessage, ReadsTheEnvelopeAndRefusesEveryOtherForm) {
  struct Case {
    std::string_view name;
    std::string text;
    std::string refusal;  // empty: accepted
  };
  // An empty or overlong name is reported as an unknown command, while extra fields, deep nesting
  // and broken UTF-8 make the whole message malformed. Too much text has a refusal of its own.
  const Case cases[] = {
      {"full", R"({"command":"root.selectTab","args":{"tab":"project"}})", ""},
      {"args left out", R"({"command":"app.ready"})", ""},
      {"not JSON", "{command", "malformed message"},
      {"not an object", R"(["app.ready"])", "malformed message"},
      {"no command", R"({"args":{}})", "malformed message"},
      {"command not a string", R"({"command":5})", "malformed message"},
      {"extra field", R"({"command":"app.ready","args":{},"x":1})", "malformed message"},
      {"empty name", R"({"command":""})", "unknown command"},
      {"name too long", R"({"command":")" + std::string(65, 'a') + "\"}", "unknown command"},
      {"too deep", R"({"command":"a","args":{"a":[[[[[[[[1]]]]]]]]}})", "malformed message"},
      {"too large", R"({"command":"a","args":{"a":")" + std::string(70000, 'x') + "\"}}",
       "message too large"},
      {"broken UTF-8", "{\"command\":\"a\xff\"}", "malformed message"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = parseCommandMessage(c.text);
    if (c.refusal.empty()) {
      ASSERT_TRUE(std::holds_alternative<CommandMessage>(parsed));
      // Holds for the message without args too: they become an object, so the table's check for an
      // object doesn't refuse the command.
      EXPECT_TRUE(std::get<CommandMessage>(parsed).args.is_object());
    } else {
      ASSERT_TRUE(std::holds_alternative<CommandRefusal>(parsed));
      EXPECT_EQ(std::get<CommandRefusal>(parsed).text, c.refusal);
    }
  }
}

}  // namespace
}  // namespace velmora::bridge
