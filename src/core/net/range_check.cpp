/*
 * Passes the typed text through a chain of checks and returns the message of the first that fails.
 * The order matters: blank text would otherwise be reported as invalid, and the later checks need
 * the parsed range.
 */
#include "core/net/range_check.hpp"

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

#include "core/net/host_addresses.hpp"
#include "core/net/ipv4_range.hpp"
#include "core/text/white_space.hpp"

namespace velmora::net {

namespace {

std::string decimal(std::uint64_t value) {
  // The largest 64-bit value has 20 digits, so the conversion always fits.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

i18n::MessageRef message(i18n::MessageKey key, i18n::MessageParams params = {}) {
  return i18n::MessageRef{key, std::move(params)};
}

}  // namespace

std::optional<i18n::MessageRef> checkRange(std::string_view text) {
  if (text::trimWhiteSpace(text).empty()) return message("range.empty");

  const auto range = parseRange(text);
  if (!range) return message("range.invalid");

  const std::uint64_t hosts = hostCount(range->prefixLen);
  if (hosts == 0) {
    return message("range.noHosts",
                   {{"prefix", decimal(static_cast<std::uint64_t>(range->prefixLen))}});
  }
  if (hosts > HOST_LIMIT) {
    return message("range.tooLarge", {{"hosts", decimal(hosts)}, {"max", decimal(HOST_LIMIT)}});
  }
  if (!isPrivateRange(*range)) return message("range.notPrivate");
  return std::nullopt;
}

}  // namespace velmora::net
