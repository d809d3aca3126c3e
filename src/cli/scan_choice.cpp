/*
 * Pairs each local network with the range its preset offers and, when that range cannot be
 * scanned, a reason; the default range is then the first entry that has no reason.
 */
#include "cli/scan_choice.hpp"

#include "core/net/range_check.hpp"
#include "core/net/range_preset.hpp"

namespace velmora::cli {

std::vector<NetworkReport> networkReports(std::span<const net::LocalNetwork> networks,
                                          const i18n::Translate& t) {
  const auto presets = net::rangePresets(networks, t);
  std::vector<NetworkReport> reports;
  // Networks and presets are matched by index alone, so this relies on rangePresets giving one
  // preset per network, in the same order.
  for (std::size_t i = 0; i < networks.size(); ++i) {
    NetworkReport report{networks[i], presets[i].cidr, presets[i].disabledReason};
    if (!report.reason) {
      if (const auto refusal = net::checkRange(report.range)) {
        report.reason = t(refusal->key, refusal->params);
      }
    }
    reports.push_back(std::move(report));
  }
  return reports;
}

std::optional<net::Ipv4Range> defaultScanRange(std::span<const NetworkReport> networks) {
  for (const auto& network : networks) {
    if (!network.reason) return net::parseRange(network.range);
  }
  return std::nullopt;
}

}  // namespace velmora::cli
