/*
 * Exercises ViewChannel and ViewRegistry on a real io_context, with a sink that records pushes in
 * place of the page. markDirty leaves the push to the loop, pushNow makes it at once, and
 * acknowledge lets the next one go. A push with no acknowledged push before it carries the whole
 * state; after an acknowledgement the next carries only the difference, with the number it builds
 * on as base. The fixtures share the context, the recorded pushes and a counter, so a test changes
 * its data, marks the channel, runs the loop and then reads pushes.
 */
#include "core/bridge/view_channel.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bridge/view_registry.hpp"

namespace velmora::bridge {
namespace {

struct Push {
  std::string view;
  std::uint64_t number;
  std::string state;
  std::chrono::steady_clock::time_point at;
};

class ViewChannelTest : public ::testing::Test {
 protected:
  // The returned sink writes to pushes through this, so it must not outlive the fixture. The time
  // is taken on arrival, for the tests that measure the gap between two pushes.
  PushSink sink() {
    return [this](std::string_view view, std::uint64_t number, std::string state) {
      pushes.push_back(
          {std::string(view), number, std::move(state), std::chrono::steady_clock::now()});
    };
  }

  // Runs the loop for a few frames: long enough for a flush, far short of the time limit for an
  // acknowledgement, which would otherwise keep run() going.
  void runAWhile() {
    // A context that ran out of work stays stopped, and run_for would return at once without this.
    context.restart();
    context.run_for(MIN_PUSH_INTERVAL * 4);
  }

  // Declared in the base class, so it is destroyed after the channel that a derived fixture owns.
  boost::asio::io_context context;
  std::vector<Push> pushes;
  int counter = 0;
};

TEST_F(ViewChannelTest, ABurstOfChangesGivesOnePushOfTheLastState) {
  ViewChannel channel(
      context.get_executor(), "demo",
      headOnly([this] { return nlohmann::json{{"n", counter}}; }),
      sink());
  for (int i = 0; i < 100; ++i) {
    ++counter;
    channel.markDirty();
  }
  EXPECT_TRUE(pushes.empty()) << "a change must not push before the loop runs";
  runAWhile();
  ASSERT_EQ(pushes.size(), 1U);
  EXPECT_EQ(pushes[0].view, "demo");
  EXPECT_EQ(pushes[0].state, R"({"head":{"n":100},"rows":{}})");
}

TEST_F(ViewChannelTest, PushesOfOneViewStayAFrameApart) {
  ViewChannel channel(
      context.get_executor(), "demo",
      headOnly([this] { return nlohmann::json{{"n", counter}}; }),
      sink());
  channel.markDirty();
  context.run_for(MIN_PUSH_INTERVAL);
  ASSERT_EQ(pushes.size(), 1U);
  // Without this the first push would still be in flight and would hold the second back.
  channel.acknowledge(pushes[0].number);
  ++counter;
  channel.markDirty();
  context.restart();
  context.run_for(MIN_PUSH_INTERVAL * 3);
  ASSERT_EQ(pushes.size(), 2U);
  EXPECT_GE(pushes[1].at - pushes[0].at, MIN_PUSH_INTERVAL);
  // The first push has the number 1, hence base 1; head holds n because it went from 0 to 1.
  EXPECT_EQ(pushes[1].state, R"({"base":1,"head":{"n":1},"rows":{},"removed":[]})");
}

TEST_F(ViewChannelTest, APushNowLeavesThePostedFlushNothingToDo) {
  ViewChannel channel(
      context.get_executor(), "demo", headOnly([] { return nlohmann::json::object(); }), sink());
  channel.markDirty();
  channel.pushNow();
  runAWhile();
  EXPECT_EQ(pushes.size(), 1U);
}

TEST_F(ViewChannelTest, AChannelDestroyedWithAFlushPostedPushesNothing) {
  auto channel = std::make_unique<ViewChannel>(
      context.get_executor(), "demo", headOnly([] { return nlohmann::json::object(); }), sink());
  channel->markDirty();
  // The posted flush stays in the context and its turn comes after the channel is gone, so it must
  // not touch the channel.
  channel.reset();
  runAWhile();
  EXPECT_TRUE(pushes.empty());
}

TEST_F(ViewChannelTest, AFailingBuilderSkipsThatPushOnly) {
  bool fail = true;
  ViewChannel channel(
      context.get_executor(), "demo",
      headOnly([&fail]() -> nlohmann::json {
        // The exception must not leave run_for, or the test would end there. As nothing went out,
        // the later push is whole and has no base.
        if (fail) throw std::runtime_error("broken");
        return {{"ok", true}};
      }),
      sink());
  channel.markDirty();
  runAWhile();
  EXPECT_TRUE(pushes.empty());
  fail = false;
  channel.markDirty();
  runAWhile();
  ASSERT_EQ(pushes.size(), 1U);
  EXPECT_EQ(pushes[0].state, R"({"head":{"ok":true},"rows":{}})");
}

TEST_F(ViewChannelTest, TheRegistryPushesEveryViewInOrderAndKeepsThemApart) {
  ViewRegistry registry(context.get_executor(), sink());
  registry.add("a", headOnly([] { return nlohmann::json{{"v", "a"}}; }));
  registry.add("b", headOnly([] { return nlohmann::json{{"v", "b"}}; }));
  ASSERT_NE(registry.find("b"), nullptr);
  EXPECT_EQ(registry.find("c"), nullptr);
  // Needs no loop: both pushes are there before the context runs.
  registry.pushAll();
  ASSERT_EQ(pushes.size(), 2U);
  EXPECT_EQ(pushes[0].view, "a");
  EXPECT_EQ(pushes[1].view, "b");
  registry.acknowledge("b", pushes[1].number);
  // No view has this name, and the call must change nothing.
  registry.acknowledge("c", pushes[1].number);
  // Two marks give one push, although the state of b is the same as before.
  registry.find("b")->markDirty();
  registry.find("b")->markDirty();
  runAWhile();
  ASSERT_EQ(pushes.size(), 3U);
  EXPECT_EQ(pushes[2].view, "b");
}

// A counting view whose pushes wait for acknowledgements, with a short time limit for them.
class AcknowledgedChannelTest : public ViewChannelTest {
 protected:
  // Far longer than the few frames a test runs the loop between a push and its acknowledgement
  // (a push acknowledged late goes whole, which some tests tell apart), short enough for the test
  // of a lost push.
  static constexpr std::chrono::milliseconds ACK_LIMIT{800};

  AcknowledgedChannelTest()
      : channel(
            context.get_executor(), "demo",
            headOnly([this] { return nlohmann::json{{"n", counter}}; }),
            sink(), ACK_LIMIT) {}

  void change() {
    ++counter;
    channel.markDirty();
  }

  ViewChannel channel;
};

TEST_F(AcknowledgedChannelTest, ChangesBeforeTheAcknowledgementGoInOnePushAfterIt) {
  change();
  runAWhile();
  ASSERT_EQ(pushes.size(), 1U);
  for (int i = 0; i < 50; ++i) change();
  runAWhile();
  EXPECT_EQ(pushes.size(), 1U) << "the first push is still in flight";

  // The push in flight has the number 1, so 0 and 2 are tried first; neither may free the channel.
  channel.acknowledge(pushes[0].number - 1);
  channel.acknowledge(pushes[0].number + 1);
  runAWhile();
  EXPECT_EQ(pushes.size(), 1U) << "only the number in flight releases it";

  channel.acknowledge(pushes[0].number);
  runAWhile();
  ASSERT_EQ(pushes.size(), 2U);
  // What changed since the push the page acknowledged.
  EXPECT_EQ(pushes[1].state, R"({"base":1,"head":{"n":51},"rows":{},"removed":[]})");
  EXPECT_GT(pushes[1].number, pushes[0].number);

  channel.acknowledge(pushes[1].number);
  runAWhile();
  EXPECT_EQ(pushes.size(), 2U) << "an acknowledgement with nothing changed pushes nothing";
}

TEST_F(AcknowledgedChannelTest, APushNeverAcknowledgedCountsAsLostAfterTheTimeLimit) {
  change();
  runAWhile();
  change();
  context.restart();
  // No acknowledgement comes, so the loop has to run past the limit before the second change can
  // go.
  context.run_for(ACK_LIMIT * 3);
  ASSERT_EQ(pushes.size(), 2U);
  EXPECT_GE(pushes[1].at - pushes[0].at, ACK_LIMIT);
  // The page may not have the first push: the whole state goes.
  EXPECT_EQ(pushes[1].state, R"({"head":{"n":2},"rows":{}})");
}

TEST_F(AcknowledgedChannelTest, APushNowGoesWhileAnotherIsInFlightAndTakesItsPlace) {
  change();
  runAWhile();
  // Push 2 leaves with n still 1 while push 1 waits. From here on the number 1 releases nothing,
  // and the third push takes 2 as its base.
  channel.pushNow();
  ASSERT_EQ(pushes.size(), 2U);
  change();
  channel.acknowledge(pushes[0].number);
  runAWhile();
  EXPECT_EQ(pushes.size(), 2U) << "the push in flight is now the second";
  channel.acknowledge(pushes[1].number);
  runAWhile();
  ASSERT_EQ(pushes.size(), 3U);
  EXPECT_EQ(pushes[2].state, R"({"base":2,"head":{"n":2},"rows":{},"removed":[]})");
}

// A view with rows, each row shared until the row changes.
class RowChannelTest : public ViewChannelTest {
 protected:
  RowChannelTest()
      : channel(context.get_executor(), "rows", [this] { return current; }, sink()) {}

  static RowText row(const std::string& id, int n) { return makeRow(id, {{"n", n}}); }

  // Pushes the current state and lets the page take it in.
  std::string pushed() {
    // The state must have changed enough to cause a push, or pushes.back() would be the earlier
    // one. The acknowledgement below makes this push the base of the next.
    channel.markDirty();
    runAWhile();
    channel.acknowledge(pushes.back().number);
    return pushes.back().state;
  }

  ViewState current;
  ViewChannel channel;
};

TEST_F(RowChannelTest, AfterTheFirstPushOnlyChangedRowsAndHeadMembersTravel) {
  current.head = {{"title", "Home"}, {"list", rowList({"a", "b", "c"})}};
  current.rows = {row("a", 1), row("b", 2), row("c", 3)};
  EXPECT_EQ(pushed(),
            R"({"head":{"list":{"$rows":["a","b","c"]},"title":"Home"},)"
            R"("rows":{"a":{"n":1},"b":{"n":2},"c":{"n":3}}})");

  struct Step {
    const char* name;
    std::function<void(ViewState&)> change;
    const char* expected;
  };
  // The steps build on each other: each changes the state that the previous one left, so base runs
  // from 1 to 4. In the last step the erased title travels as null.
  const Step steps[] = {
      {"one row changed, an equal row in a new object counts as unchanged",
       [](ViewState& s) {
         s.rows[1] = row("b", 20);
         // A new object with the same n of 3: rows are compared by content, so c stays out of the
         // push.
         s.rows[2] = row("c", 3);
       },
       R"({"base":1,"head":{},"rows":{"b":{"n":20}},"removed":[]})"},
      {"a row removed and the order changed",
       [](ViewState& s) {
         // Row a drops out and is named in removed; b and c only change places, so the list in
         // head alone carries the new order.
         s.rows = {s.rows[2], s.rows[1]};
         s.head["list"] = rowList({"c", "b"});
       },
       R"({"base":2,"head":{"list":{"$rows":["c","b"]}},"rows":{},"removed":["a"]})"},
      {"a row added and one changed while the order changes",
       [](ViewState& s) {
         // s.rows[1] is still b with n 20, so only d and c appear under rows.
         s.rows = {row("d", 4), s.rows[1], row("c", 30)};
         s.head["list"] = rowList({"d", "b", "c"});
       },
       R"({"base":3,"head":{"list":{"$rows":["d","b","c"]}},"rows":{"d":{"n":4},"c":{"n":30}},"removed":[]})"},
      {"a head member gone", [](ViewState& s) { s.head.erase("title"); },
       R"({"base":4,"head":{"title":null},"rows":{},"removed":[]})"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(current);
    EXPECT_EQ(pushed(), step.expected);
  }
  // Here the ids of the list are replaced by the contents of the rows, in the list order d, b, c,
  // and no $rows marker is left.
  EXPECT_EQ(channel.currentState(),
            (nlohmann::json{{"list", {{{"n", 4}}, {{"n", 20}}, {{"n", 30}}}}}));
}

}  // namespace
}  // namespace velmora::bridge
