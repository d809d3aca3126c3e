// Must not compile: a catalogue whose keys are not those of MESSAGE_KEYS in their order (the test
// that compiles this file expects the compiler to refuse it at the catalogue's check).

#include <algorithm>

#include "core/i18n/messages.hpp"

namespace velmora::i18n {

consteval Catalogue swappedCatalogue() {
  Catalogue catalogue{};
  for (std::size_t i = 0; i < MESSAGE_COUNT; ++i) catalogue[i] = Message{MESSAGE_KEYS[i], "x"};
  std::swap(catalogue[0], catalogue[1]);
  return catalogue;
}

static_assert(followsKeyList(swappedCatalogue()), "catalogue follows the key list");

}  // namespace velmora::i18n
