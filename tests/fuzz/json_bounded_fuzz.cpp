// The bounded JSON parser that every text from outside goes through.

#include "core/text/json_bounded.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const std::string_view text = fuzz::asText(data, size);
  const auto value = text::parseJsonBounded(text, 16);
  fuzz::require(!value || !text::nestsDeeperThan(text, 16), "no value deeper than the bound");
  if (!value) return 0;
  // Compared as text: a number too large for a double reads as infinity and writes as null.
  const auto again = text::parseJsonBounded(value->dump(), 16);
  fuzz::require(again && again->dump() == value->dump(), "a parsed value reads back");
  return 0;
}
