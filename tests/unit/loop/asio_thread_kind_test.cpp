#include "asio_thread_kind.hpp"

#include <gtest/gtest.h>

namespace velmora::loop::testing {
namespace {

// Asio is header-only: the linker keeps one copy of each of its functions. When files disagree
// on its thread class, the kept copy of the loop's code starts a thread of one kind and joins it
// as the other; the thread never ends and memory is overwritten.
TEST(AsioBuild, EveryFileUsesTheSameThreadClassWhateverItIncludesFirst) {
  EXPECT_EQ(asioThreadKindAfterStdThread(), asioThreadKindAsioAlone());
}

}  // namespace
}  // namespace velmora::loop::testing
