/*
 * Builds JSON and plain-text replies with no extra headers; the caller may add some afterwards.
 */
#include "devsim/reply.hpp"

namespace velmora::devsim {

Reply jsonReply(const nlohmann::json& value, unsigned status) {
  return Reply{status, "application/json", value.dump(), {}};
}

Reply textReply(unsigned status, std::string text) {
  return Reply{status, "text/plain", std::move(text), {}};
}

}  // namespace velmora::devsim
