#include "core/bridge/view_channel.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/bridge/view_registry.hpp"

namespace velmora::bridge {
namespace {

struct Push {
  std::string view;
  std::string state;
  std::chrono::steady_clock::time_point at;
};

class ViewChannelTest : public ::testing::Test {
 protected:
  PushSink sink() {
    return [this](std::string_view view, std::string state) {
      pushes.push_back({std::string(view), std::move(state), std::chrono::steady_clock::now()});
    };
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
  context.run();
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
  context.run();
  context.restart();
  ++counter;
  channel.markDirty();
  context.run();
  ASSERT_EQ(pushes.size(), 2U);
  EXPECT_GE(pushes[1].at - pushes[0].at, MIN_PUSH_INTERVAL);
  EXPECT_EQ(pushes[1].state, R"({"n":1})");
}

TEST_F(ViewChannelTest, APushNowLeavesThePostedFlushNothingToDo) {
  ViewChannel channel(
      context.get_executor(), "demo", [] { return nlohmann::json::object(); }, sink());
  channel.markDirty();
  channel.pushNow();
  context.run();
  EXPECT_EQ(pushes.size(), 1U);
}

TEST_F(ViewChannelTest, AChannelDestroyedWithAFlushPostedPushesNothing) {
  auto channel = std::make_unique<ViewChannel>(
      context.get_executor(), "demo", [] { return nlohmann::json::object(); }, sink());
  channel->markDirty();
  channel.reset();
  context.run();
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
  context.run();
  EXPECT_TRUE(pushes.empty());
  fail = false;
  context.restart();
  channel.markDirty();
  context.run();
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
  registry.find("b")->markDirty();
  registry.find("b")->markDirty();
  context.run();
  ASSERT_EQ(pushes.size(), 3U);
  EXPECT_EQ(pushes[2].view, "b");
}

}  // namespace
}  // namespace velmora::bridge
