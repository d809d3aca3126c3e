// The text of a store file: what reads as a store writes back in the store form, and that form
// reads back with the same members and writes as the same text.

#include "core/storage/store_text.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const auto store = storage::parseStoreText(std::string{fuzz::asText(data, size)});
  if (!store) return 0;
  const std::string text = storage::formatStore(*store);
  const auto again = storage::parseStoreText(text);
  fuzz::require(again.has_value(), "the store form reads back");
  fuzz::require(again->size() == store->size(), "the store form keeps every member");
  // Compared as text, not as values: a number too large for a double reads as infinity and is
  // written as null, as the JSON writer does.
  fuzz::require(storage::formatStore(*again) == text, "writing is idempotent");
  return 0;
}
