// A device's /shelly reply as the scanner reads it: lossy decoding, the bounded parser and the
// identification rules.

#include "core/device/device_reply_json.hpp"
#include "core/device/identify_device.hpp"
#include "core/device/mac_address.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const auto value = device::parseDeviceReply(fuzz::asText(data, size));
  if (!value) return 0;
  const auto found = device::identifyDevice("192.168.1.20", *value);
  if (!found) return 0;
  fuzz::require(!found->mac.empty() && !found->model.empty(), "identified devices are complete");
  fuzz::require(device::normalizeMac(found->mac) == found->mac, "the MAC comes normalised");
  return 0;
}
