/*
 * Starts coroutines that nobody awaits and checks that an exception escaping from one ends up on
 * stderr instead of leaving run().
 */
#include "core/loop/spawn_detached.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <stdexcept>

namespace velmora::loop {
namespace {

namespace asio = boost::asio;

asio::awaitable<void> failWith(const char* message) {
  throw std::runtime_error(message);
  // Never reached, but it makes this function a coroutine. Without it the exception would be
  // thrown at the call, before spawnDetached() gets anything to run.
  co_return;
}

asio::awaitable<int> answer(bool& ran) {
  ran = true;
  co_return 42;
}

TEST(SpawnDetached, AnEscapedErrorIsReportedAndTheLoopGoesOn) {
  asio::io_context context;
  bool laterTaskRan = false;

  testing::internal::CaptureStderr();
  spawnDetached(context.get_executor(), failWith("store exploded"));
  spawnDetached(context.get_executor(), answer(laterTaskRan));
  EXPECT_NO_THROW(context.run());
  const auto errorOutput = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(laterTaskRan);
  EXPECT_NE(errorOutput.find("store exploded"), std::string::npos) << errorOutput;
}

TEST(SpawnDetached, AnErrorOfUnknownTypeIsReportedToo) {
  testing::internal::CaptureStderr();
  // An int does not derive from std::exception, so there is no what() to print.
  reportEscapedException(std::make_exception_ptr(7));
  // A null pointer holds no exception to rethrow and must be tolerated.
  reportEscapedException(nullptr);
  const auto errorOutput = testing::internal::GetCapturedStderr();
  EXPECT_NE(errorOutput.find("unknown type"), std::string::npos) << errorOutput;
}

}  // namespace
}  // namespace velmora::loop
