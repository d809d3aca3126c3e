/*
 * Offers pushes for two views to one LatestPushes and checks that a newer push replaces the
 * waiting one, while offer returns true only if its view had none waiting.
 */
#include "shell/latest_pushes.hpp"

#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

TEST(LatestPushesTest, OnlyTheLatestPushOfEachViewWaitsAndOneTakeIsAskedForPerView) {
  LatestPushes waiting;
  EXPECT_TRUE(waiting.offer({"project", 1, "{\"n\":1}"})) << "the first asks for a take";
  EXPECT_FALSE(waiting.offer({"project", 2, "{\"n\":2}"})) << "a take is on its way";
  EXPECT_TRUE(waiting.offer({"root", 1, "{}"})) << "another view asks for its own";

  const auto project = waiting.take("project");
  ASSERT_TRUE(project.has_value());
  EXPECT_EQ(project->number, 2U);
  EXPECT_EQ(project->stateJson, "{\"n\":2}");
  EXPECT_FALSE(waiting.take("project").has_value()) << "taken once only";
  // Emptying project left the push of root in place.
  EXPECT_EQ(waiting.take("root")->number, 1U);

  EXPECT_TRUE(waiting.offer({"project", 3, "{}"})) << "after the take, the next asks again";
}

}  // namespace
}  // namespace velmora::shell
