#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace velmora::devsim {

// What a simulated device (or the control endpoint) answers to one request, before any fault
// changes how it is delivered.
struct Reply {
  unsigned status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// Compact JSON, as the devices send it.
[[nodiscard]] Reply jsonReply(const nlohmann::json& value, unsigned status = 200);

[[nodiscard]] Reply textReply(unsigned status, std::string text);

}  // namespace velmora::devsim
