#include "core/bridge/view_channel.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdint>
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
  PushSink sink() {
    return [this](std::string_view view, std::uint64_t number, std::string state) {
      pushes.push_back(
          {std::string(view), number, std::move(state), std::chrono::steady_clock::now()});
    };
  }

  // Runs the loop for a few frames: long enough for a flush, far short of the time limit for an
  // acknowledgement, which would otherwise keep run() going.
  void runAWhile() {
    context.restart();
    context.run_for(MIN_PUSH_INTERVAL * 4);
  }

  boost::asio::io_context context;
  std::vector<Push> pushes;
  int counter = 0;
};

TEST_F(ViewChannelTest, ABurstOfChangesGivesOnePushOfTheLastState) {
  ViewChannel channel(
      context.get_executor(), "demo",
      [this] {
        return nlohmann::json{{"n", counter}};
      },
      sink());
  for (int i = 0; i < 100; ++i) {
    ++counter;
    channel.markDirty();
  }
  EXPECT_TRUE(pushes.empty()) << "a change must not push before the loop runs";
  runAWhile();
  ASSERT_EQ(pushes.size(), 1U);
  EXPECT_EQ(pushes[0].view, "demo");
  EXPECT_EQ(pushes[0].state, R"({"n":100})");
}

TEST_F(ViewChannelTest, PushesOfOneViewStayAFrameApart) {
  ViewChannel channel(
      context.get_executor(), "demo",
      [this] {
        return nlohmann::json{{"n", counter}};
      },
      sink());
  channel.markDirty();
  context.run_for(MIN_PUSH_INTERVAL);
  ASSERT_EQ(pushes.size(), 1U);
  channel.acknowledge(pushes[0].number);
  ++counter;
  channel.markDirty();
  context.restart();
  context.run_for(MIN_PUSH_INTERVAL * 3);
  ASSERT_EQ(pushes.size(), 2U);
  EXPECT_GE(pushes[1].at - pushes[0].at, MIN_PUSH_INTERVAL);
  EXPECT_EQ(pushes[1].state, R"({"n":1})");
}

TEST_F(ViewChannelTest, APushNowLeavesThePostedFlushNothingToDo) {
  ViewChannel channel(
      context.get_executor(), "demo", [] { return nlohmann::json::object(); }, sink());
  channel.markDirty();
  channel.pushNow();
  runAWhile();
  EXPECT_EQ(pushes.size(), 1U);
}

TEST_F(ViewChannelTest, AChannelDestroyedWithAFlushPostedPushesNothing) {
  auto channel = std::make_unique<ViewChannel>(
      context.get_executor(), "demo", [] { return nlohmann::json::object(); }, sink());
  channel->markDirty();
  channel.reset();
  runAWhile();
  EXPECT_TRUE(pushes.empty());
}

TEST_F(ViewChannelTest, AFailingBuilderSkipsThatPushOnly) {
  bool fail = true;
  ViewChannel channel(
      context.get_executor(), "demo",
      [&fail]() -> nlohmann::json {
        if (fail) throw std::runtime_error("broken");
        return {{"ok", true}};
      },
      sink());
  channel.markDirty();
  runAWhile();
  EXPECT_TRUE(pushes.empty());
  fail = false;
  channel.markDirty();
  runAWhile();
  ASSERT_EQ(pushes.size(), 1U);
  EXPECT_EQ(pushes[0].state, R"({"ok":true})");
}

TEST_F(ViewChannelTest, TheRegistryPushesEveryViewInOrderAndKeepsThemApart) {
  ViewRegistry registry(context.get_executor(), sink());
  registry.add("a", [] { return nlohmann::json{{"v", "a"}}; });
  registry.add("b", [] { return nlohmann::json{{"v", "b"}}; });
  ASSERT_NE(registry.find("b"), nullptr);
  EXPECT_EQ(registry.find("c"), nullptr);
  registry.pushAll();
  ASSERT_EQ(pushes.size(), 2U);
  EXPECT_EQ(pushes[0].view, "a");
  EXPECT_EQ(pushes[1].view, "b");
  registry.acknowledge("b", pushes[1].number);
  registry.acknowledge("c", pushes[1].number);
  registry.find("b")->markDirty();
  registry.find("b")->markDirty();
  runAWhile();
  ASSERT_EQ(pushes.size(), 3U);
  EXPECT_EQ(pushes[2].view, "b");
}

// A counting view whose pushes wait for acknowledgements, with a short time limit for them.
class AcknowledgedChannelTest : public ViewChannelTest {
 protected:
  static constexpr std::chrono::milliseconds ACK_LIMIT{200};

  AcknowledgedChannelTest()
      : channel(
            context.get_executor(), "demo",
            [this] {
              return nlohmann::json{{"n", counter}};
            },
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

  channel.acknowledge(pushes[0].number - 1);
  channel.acknowledge(pushes[0].number + 1);
  runAWhile();
  EXPECT_EQ(pushes.size(), 1U) << "only the number in flight releases it";

  channel.acknowledge(pushes[0].number);
  runAWhile();
  ASSERT_EQ(pushes.size(), 2U);
  EXPECT_EQ(pushes[1].state, R"({"n":51})");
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
  context.run_for(ACK_LIMIT * 3);
  ASSERT_EQ(pushes.size(), 2U);
  EXPECT_GE(pushes[1].at - pushes[0].at, ACK_LIMIT);
  EXPECT_EQ(pushes[1].state, R"({"n":2})");
}

TEST_F(AcknowledgedChannelTest, APushNowGoesWhileAnotherIsInFlightAndTakesItsPlace) {
  change();
  runAWhile();
  channel.pushNow();
  ASSERT_EQ(pushes.size(), 2U);
  change();
  channel.acknowledge(pushes[0].number);
  runAWhile();
  EXPECT_EQ(pushes.size(), 2U) << "the push in flight is now the second";
  channel.acknowledge(pushes[1].number);
  runAWhile();
  ASSERT_EQ(pushes.size(), 3U);
  EXPECT_EQ(pushes[2].state, R"({"n":2})");
}

}  // namespace
}  // namespace velmora::bridge
