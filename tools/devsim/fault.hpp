#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "devsim/parse_result.hpp"
#include "devsim/reply.hpp"

namespace velmora::devsim {

// The ways a simulated device can misbehave. Written in descriptions and on the control endpoint
// as {"kind": "<name>", "path": "/status", ...parameters}.
enum class FaultKind {
  delayHead,    // waits `ms` before the reply head, then answers normally
  slowBody,     // sends the head at once and spreads the body over `ms`
  endlessBody,  // sends a 200 head and then trickles body bytes forever
  noReply,      // reads the request and never answers, holding the connection open
  hangUp,       // reads the request and closes the connection without a reply
  reset,        // sends the head and half the body, then resets the connection
  status,       // answers with the HTTP status `status` and a short text body
  notJson,      // answers 200 with an HTML page
  jsonArray,    // answers 200 with the normal reply wrapped in a JSON array
  emptyBody,    // answers 200 with an empty body
  oversized,    // the normal reply padded to at least `bytes` bytes, still valid JSON
  deepNesting,  // the normal reply with a member nested `depth` arrays deep, still valid JSON
};

// A fault applies to the requests whose path (the target without its query) equals `path`, starts
// with its text before a final '*', or to every request when `path` is "*".
struct Fault {
  FaultKind kind = FaultKind::status;
  std::string path = "*";
  unsigned ms = 0;
  unsigned status = 0;
  std::size_t bytes = 0;
  std::size_t depth = 0;
};

[[nodiscard]] std::string_view faultKindName(FaultKind kind);

// Strict: unknown kinds, unknown members and parameters out of range are refused with a reason.
[[nodiscard]] ParseResult<Fault> parseFault(const nlohmann::json& value);

[[nodiscard]] nlohmann::json toJson(const Fault& fault);

[[nodiscard]] bool appliesTo(const Fault& fault, std::string_view path);

// Whether the device still carries out the request (switches, for one) under this fault. Faults
// that only spoil the delivery or the form of the real reply do; those that replace the reply
// stand for a device that failed before acting.
[[nodiscard]] bool carriesOutRequest(FaultKind kind);

// The reply that the fault puts in place of `normal`; faults that only change the delivery give
// `normal` back unchanged.
[[nodiscard]] Reply shapeReply(const Fault& fault, Reply normal);

}  // namespace velmora::devsim
