/*
 * Runs a loop on a background thread and observes it from the test thread by posting work and
 * blocking on the answer.
 */
#include "core/loop/core_runner.hpp"

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>
#include <future>
#include <stdexcept>
#include <thread>

namespace velmora::loop {
namespace {

namespace asio = boost::asio;

// The promise lives on this stack frame and the handler refers to it, which holds because get()
// blocks until the handler has run. Calling this on the loop's own thread would deadlock.
std::thread::id loopThreadOf(CoreRunner& runner) {
  std::promise<std::thread::id> where;
  asio::post(runner.executor(), [&] { where.set_value(std::this_thread::get_id()); });
  return where.get_future().get();
}

TEST(CoreRunner, RunsPostedWorkOnItsOwnThreadWhileIdleUntilStopped) {
  CoreRunner runner;
  runner.start();
  const auto first = loopThreadOf(runner);
  // Idle in between: the work guard keeps the loop alive for the next message.
  const auto second = loopThreadOf(runner);
  EXPECT_NE(first, std::this_thread::get_id());
  EXPECT_EQ(first, second);
  runner.stop();
  runner.join();
  EXPECT_TRUE(runner.context().stopped());
}

TEST(CoreRunner, AThrowingHandlerIsReportedAndTheLoopKeepsRunning) {
  CoreRunner runner;
  runner.start();
  testing::internal::CaptureStderr();
  // The next post queues behind this handler, so once its answer arrives the error has already
  // been written and can be read from the capture.
  asio::post(runner.executor(), [] { throw std::logic_error("bad handler"); });
  (void)loopThreadOf(runner);
  const auto errorOutput = testing::internal::GetCapturedStderr();
  EXPECT_NE(errorOutput.find("bad handler"), std::string::npos) << errorOutput;
}

}  // namespace
}  // namespace velmora::loop
