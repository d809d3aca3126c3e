/*
 * Cleans a reply's text before parsing it: invalid UTF-8 is replaced first, then lone surrogate
 * escapes, and the bounded parser runs last.
 */
#include "core/device/device_reply_json.hpp"

#include "core/text/json_bounded.hpp"
#include "core/text/json_lone_surrogates.hpp"
#include "core/text/utf8_lossy.hpp"

namespace velmora::device {

std::optional<nlohmann::json> parseDeviceReply(std::string_view body) {
  return text::parseJsonBounded(text::replaceLoneSurrogateEscapes(text::decodeUtf8Lossy(body)));
}

}  // namespace velmora::device
