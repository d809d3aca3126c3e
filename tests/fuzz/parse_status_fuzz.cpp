// A device's status reply as getStatus reads it, under the rules of both generations.

#include <algorithm>

#include "core/device/device_reply_json.hpp"
#include "core/device/parse_status.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const auto value = device::parseDeviceReply(fuzz::asText(data, size));
  if (!value) return 0;
  for (const double generation : {1.0, 2.0}) {
    const auto status = device::parseStatus(generation, *value);
    fuzz::require(status.has_value() == value->is_object(), "every object gives a status");
    if (!status) continue;
    fuzz::require(std::ranges::is_sorted(status->channels, {}, &device::Channel::id),
                  "channels in ascending order");
    fuzz::require(std::ranges::adjacent_find(status->unsupported, std::greater_equal{}) ==
                      status->unsupported.end(),
                  "unsupported names distinct and sorted");
  }
  return 0;
}
