#include "shell/gtk_thread.hpp"

#include <gtest/gtest.h>

#include <glib.h>

#include <chrono>
#include <thread>
#include <vector>

namespace velmora::shell {
namespace {

// Runs the default main context on this thread, as the GTK thread does, until done holds or a
// few seconds have passed.
template <class Done>
void runDefaultContextUntil(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    if (!g_main_context_iteration(nullptr, FALSE)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

// The test's own thread stands for the GTK thread: it runs the default context, though only
// once the tasks have been handed over. Until then no thread owns the context, as before
// g_application_run and after its loop has ended.
TEST(RunOnGtkThread, QueuesATaskFromAPlainThreadBeforeTheLoopRunsInsteadOfRunningItThere) {
  const auto gtkThread = std::this_thread::get_id();
  std::vector<int> order;
  std::vector<std::thread::id> ranOn;
  std::thread core([&] {
    for (int task = 1; task <= 3; ++task) {
      runOnGtkThread([&, task] {
        order.push_back(task);
        ranOn.push_back(std::this_thread::get_id());
      });
    }
  });
  core.join();
  EXPECT_TRUE(order.empty()) << "a task ran inline on the thread that handed it over";

  runDefaultContextUntil([&] { return order.size() >= 3; });
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  for (const auto& thread : ranOn) EXPECT_EQ(thread, gtkThread);
}

TEST(RunOnGtkThread, QueuesATaskEvenFromTheThreadThatCouldRunTheContext) {
  bool ran = false;
  runOnGtkThread([&] { ran = true; });
  EXPECT_FALSE(ran);
  runDefaultContextUntil([&] { return ran; });
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace velmora::shell
