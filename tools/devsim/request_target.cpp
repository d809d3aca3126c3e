/*
 * Splits request targets into path and parameters and reads index numbers, keeping an absent
 * parameter apart from an empty one.
 */
#include "devsim/request_target.hpp"

#include <charconv>

namespace velmora::devsim {

std::optional<std::string_view> RequestTarget::param(std::string_view name) const {
  const auto found = query.find(name);
  if (found == query.end()) return std::nullopt;
  // The view points into the query map, so it is valid only while this target lives unchanged.
  return std::string_view{found->second};
}

RequestTarget parseRequestTarget(std::string_view target) {
  RequestTarget result;
  const auto mark = target.find('?');
  result.path = std::string{target.substr(0, mark)};
  if (mark == std::string_view::npos) return result;
  std::string_view rest = target.substr(mark + 1);
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
    if (pair.empty()) continue;
    // Only the first '=' separates: "a=b=c" gives a the value "b=c", and a bare "a" gets an empty
    // value.
    const auto eq = pair.find('=');
    const std::string_view name = pair.substr(0, eq);
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
    // emplace leaves an existing entry alone, which is what keeps the first value.
    result.query.emplace(std::string{name}, std::string{value});
  }
  return result;
}

std::optional<unsigned> parseIndex(std::string_view text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first non-digit, so "12x" parses as 12 and is rejected by the end
  // check.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace velmora::devsim
