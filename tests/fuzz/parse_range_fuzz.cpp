// A range as the user types it: parsing, the scan rules and the text form.

#include "core/net/ipv4_range.hpp"
#include "core/net/range_check.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const std::string_view text = fuzz::asText(data, size);
  static_cast<void>(net::checkRange(text));
  const auto range = net::parseRange(text);
  if (!range) return 0;
  fuzz::require(range->prefixLen >= 0 && range->prefixLen <= 32, "prefix within 0 to 32");
  fuzz::require(net::parseRange(net::formatRange(*range)) == range, "the text form reads back");
  return 0;
}
