// A device's status reply as getStatus reads it, under the rules of both generations.

#include <algorithm>
#include <optional>
#include <utility>

#include "core/device/channel_command.hpp"
#include "core/device/device_reply_json.hpp"
#include "core/device/parse_status.hpp"
#include "fuzz_support.hpp"

// Reads one input under two sets of rules and aborts on the first broken property. Text that does
// not parse ends the run quietly, and so does a value without a status once that absence has been
// checked against its shape.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const auto value = device::parseDeviceReply(fuzz::asText(data, size));
  if (!value) return 0;
  // Both rule sets get the same value, so a reply in one generation's shape also has to pass
  // through the other's rules.
  for (const double generation : {1.0, 2.0}) {
    const auto status = device::parseStatus(generation, *value);
    fuzz::require(status.has_value() == value->is_object(), "every object gives a status");
    if (!status) continue;
    fuzz::require(std::ranges::is_sorted(status->channels, {},
                                         [](const device::Channel& channel) {
                                           return std::pair{channel.kind, channel.id};
                                         }),
                  "channels by kind, then in ascending order");
    // An absent level passes, since a channel need not report one.
    const auto isLevel = [](const std::optional<int>& level) {
      return !level || (*level >= device::LEVEL_MIN && *level <= device::LEVEL_MAX);
    };
    fuzz::require(std::ranges::all_of(status->channels,
                                      [&](const device::Channel& channel) {
                                        return isLevel(channel.position) &&
                                               isLevel(channel.brightness);
                                      }),
                  "positions and brightness from 0 to 100");
    // This finds the first neighbours where the left is not smaller, so both "b", "a" and "a", "a"
    // fail.
    fuzz::require(std::ranges::adjacent_find(status->unsupported, std::greater_equal{}) ==
                      status->unsupported.end(),
                  "unsupported names distinct and sorted");
  }
  return 0;
}
