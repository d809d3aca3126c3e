#include "core/net/range_preset.hpp"

#include <cstdint>

#include "core/net/host_addresses.hpp"
#include "core/net/ipv4_range.hpp"

namespace velmora::net {

namespace {

// The separator between interface name and range: a space, an em dash and a space.
constexpr std::string_view LABEL_SEPARATOR = " \u2014 ";

std::optional<std::string> disabledReason(std::uint64_t hosts, const i18n::Translate& translate) {
  std::optional<i18n::MessageKey> key;
  if (hosts == 0) key = i18n::MessageKey("scan.reasonNoHosts");
  if (hosts > HOST_LIMIT) key = i18n::MessageKey("scan.reasonTooLarge");
  if (!key) return std::nullopt;
  // Without a lookup the key itself is the most useful text there is.
  if (!translate) return std::string(key->name());
  return translate(*key, i18n::MessageParams{});
}

}  // namespace

std::vector<RangePreset> rangePresets(std::span<const LocalNetwork> networks,
                                      const i18n::Translate& translate) {
  std::vector<RangePreset> presets;
  presets.reserve(networks.size());
  for (const LocalNetwork& local : networks) {
    const Ipv4Range range = networkOf(local);
    std::string cidr = formatRange(range);
    std::string label = local.interface;
    label += LABEL_SEPARATOR;
    label += cidr;
    presets.push_back(RangePreset{std::move(label), std::move(cidr),
                                  disabledReason(hostCount(range.prefixLen), translate)});
  }
  return presets;
}

}  // namespace velmora::net
