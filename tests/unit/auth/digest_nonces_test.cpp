/*
 * Checks that the store hands out a remembered challenge with a use count that starts at 1, and
 * keeps a separate count for each device.
 */
#include "core/auth/digest_nonces.hpp"

#include <gtest/gtest.h>

namespace velmora::auth {
namespace {

TEST(DigestNonces, CountsEachUseOfTheRememberedNoncePerDevice) {
  DigestNonces nonces;
  EXPECT_EQ(nonces.nextUse("A"), std::nullopt);
  nonces.remember("A", DigestChallenge{"r", "n1", std::nullopt, false});
  nonces.remember("B", DigestChallenge{"r", "m1", std::nullopt, false});
  EXPECT_EQ(nonces.nextUse("A")->nonceCount, 1u);
  EXPECT_EQ(nonces.nextUse("A")->nonceCount, 2u);
  EXPECT_EQ(nonces.nextUse("B")->nonceCount, 1u);

  // A new nonce starts counting again.
  nonces.remember("A", DigestChallenge{"r", "n2", std::nullopt, false});
  const auto use = nonces.nextUse("A");
  ASSERT_TRUE(use);
  EXPECT_EQ(use->challenge.nonce, "n2");
  EXPECT_EQ(use->nonceCount, 1u);

  // Forgetting A leaves B's count alone: B was used once before, so its next use is the second.
  nonces.forget("A");
  EXPECT_EQ(nonces.nextUse("A"), std::nullopt);
  EXPECT_EQ(nonces.nextUse("B")->nonceCount, 2u);
}

}  // namespace
}  // namespace velmora::auth
