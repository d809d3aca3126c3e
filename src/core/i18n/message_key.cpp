#include "core/i18n/message_key.hpp"

#include <cstdlib>

namespace velmora::i18n {

void unknownMessageKey(std::string_view) {
  // Only reachable from a constant evaluation, which the compiler refuses instead.
  std::abort();
}

}  // namespace velmora::i18n
