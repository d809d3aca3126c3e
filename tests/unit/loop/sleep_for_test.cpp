/*
 * Runs a coroutine that sleeps on an io_context and checks that it resumes, and not too early.
 */
#include "core/loop/sleep_for.hpp"

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>

namespace velmora::loop {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

asio::awaitable<void> sleepAndMark(std::chrono::milliseconds duration, bool& done) {
  co_await sleepFor(duration);
  done = true;
}

TEST(SleepFor, ResumesAfterAtLeastTheDuration) {
  asio::io_context context;
  bool done = false;
  // Taken before the spawn, so the measured time covers the whole sleep. Only the lower bound is
  // checked, since a busy machine may resume later.
  const auto start = std::chrono::steady_clock::now();
  asio::co_spawn(context, sleepAndMark(20ms, done), asio::detached);
  context.run();
  EXPECT_TRUE(done);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
}

}  // namespace
}  // namespace velmora::loop
