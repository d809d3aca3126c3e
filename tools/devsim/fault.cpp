/*
 * Reads fault descriptions from JSON, writes them back, matches them against request paths and
 * builds the altered replies. One table describes the kinds, and parsing, printing and range
 * checks draw on it, so a new kind needs a row there; if it has a parameter, it also needs a case
 * in both setParameter and parameterOf. Whether a kind lets the request take effect is decided
 * apart from how the reply is shaped, and kinds that only disturb the transfer come through
 * shaping unchanged.
 */
#include "devsim/fault.hpp"

#include <array>
#include <utility>

namespace velmora::devsim {
namespace {

using nlohmann::json;

// The one numeric parameter that a kind takes, with its default and bounds; `member` is empty for
// kinds without a parameter.
struct KindInfo {
  FaultKind kind;
  std::string_view name;
  std::string_view member;
  std::size_t fallback;  // 0: the parameter must be given
  std::size_t low;
  std::size_t high;
};

constexpr std::size_t MIB = 1024 * 1024;

constexpr std::array<KindInfo, 12> FAULT_KINDS{{
    {FaultKind::delayHead, "delayHead", "ms", 3000, 0, 600000},
    {FaultKind::slowBody, "slowBody", "ms", 10000, 0, 600000},
    {FaultKind::endlessBody, "endlessBody", "", 0, 0, 0},
    {FaultKind::noReply, "noReply", "", 0, 0, 0},
    {FaultKind::hangUp, "hangUp", "", 0, 0, 0},
    {FaultKind::reset, "reset", "", 0, 0, 0},
    {FaultKind::status, "status", "status", 0, 100, 599},
    {FaultKind::notJson, "notJson", "", 0, 0, 0},
    {FaultKind::jsonArray, "jsonArray", "", 0, 0, 0},
    {FaultKind::emptyBody, "emptyBody", "", 0, 0, 0},
    {FaultKind::oversized, "oversized", "bytes", 8 * MIB, 1, 256 * MIB},
    {FaultKind::deepNesting, "deepNesting", "depth", 100000, 1, 10000000},
}};

// A kind without a row gets the first one and so would be reported as delayHead.
const KindInfo& infoOf(FaultKind kind) {
  for (const auto& info : FAULT_KINDS) {
    if (info.kind == kind) return info;
  }
  return FAULT_KINDS.front();
}

// The narrowing casts lose nothing for parsed faults, as the table caps ms at 600000 and status at
// 599.
void setParameter(Fault& fault, std::size_t value) {
  switch (fault.kind) {
    case FaultKind::delayHead:
    case FaultKind::slowBody:
      fault.ms = static_cast<unsigned>(value);
      break;
    case FaultKind::status:
      fault.status = static_cast<unsigned>(value);
      break;
    case FaultKind::oversized:
      fault.bytes = value;
      break;
    case FaultKind::deepNesting:
      fault.depth = value;
      break;
    default:
      break;
  }
}

std::size_t parameterOf(const Fault& fault) {
  switch (fault.kind) {
    case FaultKind::delayHead:
    case FaultKind::slowBody:
      return fault.ms;
    case FaultKind::status:
      return fault.status;
    case FaultKind::oversized:
      return fault.bytes;
    case FaultKind::deepNesting:
      return fault.depth;
    default:
      return 0;
  }
}

// Puts `member` (a complete `"name":value` text) into a reply body that is a JSON object, so that
// the reply stays valid JSON and keeps everything a client looks for.
bool insertMember(std::string& body, std::string_view member) {
  // Looks at the first and last character only. A body with anything after the closing brace, even
  // a line break, is left unchanged, and false tells the caller to alter it in another way.
  if (body.size() < 2 || body.front() != '{' || body.back() != '}') return false;
  body.pop_back();
  // Once the closing brace is gone, an empty object has one character left and needs no comma: {}
  // becomes {"a":1}, while {"x":2} becomes {"x":2,"a":1}.
  if (body.size() > 1) body += ',';
  body += member;
  body += '}';
  return true;
}

std::string reasonText(unsigned status) {
  switch (status) {
    case 401:
      return "401 Unauthorized";
    case 403:
      return "403 Forbidden";
    case 404:
      return "404 Not Found";
    case 500:
      return "500 Internal Server Error";
    case 503:
      return "503 Service Unavailable";
    default:
      return std::to_string(status) + " Error";
  }
}

}  // namespace

std::string_view faultKindName(FaultKind kind) { return infoOf(kind).name; }

ParseResult<Fault> parseFault(const json& value) {
  using Result = ParseResult<Fault>;
  if (!value.is_object()) return Result::failure("a fault must be a JSON object");
  const auto kindMember = value.find("kind");
  if (kindMember == value.end() || !kindMember->is_string()) {
    return Result::failure("a fault needs a text member \"kind\"");
  }
  const KindInfo* info = nullptr;
  for (const auto& candidate : FAULT_KINDS) {
    if (candidate.name == kindMember->get_ref<const std::string&>()) info = &candidate;
  }
  if (info == nullptr) {
    return Result::failure("unknown fault kind \"" + kindMember->get<std::string>() + "\"");
  }
  Fault fault;
  fault.kind = info->kind;
  // Optional, so that a given 0, which delayHead and slowBody allow, is not mistaken for a missing
  // parameter.
  std::optional<std::size_t> parameter;
  for (const auto& [name, member] : value.items()) {
    if (name == "kind") continue;
    if (name == "path") {
      if (!member.is_string() || member.get_ref<const std::string&>().empty()) {
        return Result::failure("\"path\" must be a non-empty text");
      }
      fault.path = member.get<std::string>();
    } else if (!info->member.empty() && name == info->member) {
      if (!member.is_number_unsigned() || member.get<std::size_t>() < info->low ||
          member.get<std::size_t>() > info->high) {
        return Result::failure("\"" + name + "\" must be a whole number from " +
                               std::to_string(info->low) + " to " + std::to_string(info->high));
      }
      parameter = member.get<std::size_t>();
    } else {
      return Result::failure("unknown member \"" + name + "\" for fault kind \"" +
                             std::string{info->name} + "\"");
    }
  }
  if (!info->member.empty()) {
    // Among the kinds with a parameter only status has a fallback of 0, so it must be given;
    // delayHead without "ms" gets 3000.
    if (!parameter && info->fallback == 0) {
      return Result::failure("fault kind \"" + std::string{info->name} + "\" needs \"" +
                             std::string{info->member} + "\"");
    }
    setParameter(fault, parameter.value_or(info->fallback));
  }
  return Result{fault, {}};
}

json toJson(const Fault& fault) {
  const KindInfo& info = infoOf(fault.kind);
  json result{{"kind", info.name}, {"path", fault.path}};
  if (!info.member.empty()) result[std::string{info.member}] = parameterOf(fault);
  return result;
}

bool appliesTo(const Fault& fault, std::string_view path) {
  if (!fault.path.empty() && fault.path.back() == '*') {
    return path.starts_with(std::string_view{fault.path}.substr(0, fault.path.size() - 1));
  }
  return path == fault.path;
}

// For the kinds listed here the device is not asked, so its state stays as it was. The others act
// first and spoil the reply afterwards, so a client may see a failure although its switch command
// took effect.
bool carriesOutRequest(FaultKind kind) {
  switch (kind) {
    case FaultKind::noReply:
    case FaultKind::hangUp:
    case FaultKind::status:
    case FaultKind::notJson:
    case FaultKind::emptyBody:
      return false;
    default:
      return true;
  }
}

Reply shapeReply(const Fault& fault, Reply normal) {
  switch (fault.kind) {
    case FaultKind::status:
      return textReply(fault.status, reasonText(fault.status));
    case FaultKind::notJson:
      return Reply{200,
                   "text/html",
                   "<html><head><title>Router</title></head><body>It works!</body></html>",
                   {}};
    case FaultKind::emptyBody:
      return Reply{200, "application/json", {}, {}};
    case FaultKind::jsonArray:
      normal.body = "[" + normal.body + "]";
      normal.contentType = "application/json";
      return normal;
    case FaultKind::oversized: {
      if (normal.body.size() >= fault.bytes) return normal;
      // For a body of 100 bytes and a target of 1000, room is 900; the name, quotes and comma come
      // on top, so the result is 1013 bytes. The target is a lower limit here, while the padding
      // with spaces below meets it exactly.
      const std::size_t room = fault.bytes - normal.body.size();
      const std::string member = "\"padding\":\"" + std::string(room, 'x') + "\"";
      if (!insertMember(normal.body, member)) normal.body.append(room, ' ');
      return normal;
    }
    case FaultKind::deepNesting: {
      // A depth of 3 gives [[[]]], so the text is twice as long as the depth and still valid JSON.
      const std::string nested = std::string(fault.depth, '[') + std::string(fault.depth, ']');
      if (!insertMember(normal.body, "\"nested\":" + nested)) normal.body = nested;
      normal.contentType = "application/json";
      return normal;
    }
    default:
      return normal;
  }
}

}  // namespace velmora::devsim
