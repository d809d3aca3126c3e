#pragma once

#include <optional>
#include <span>
#include <vector>

#include "cli/reports.hpp"
#include "core/i18n/translate.hpp"
#include "core/net/ipv4_range.hpp"
#include "core/net/local_network.hpp"

namespace velmora::cli {

// The machine's networks with the range each offers, by the window's preset rules, and why a
// range cannot be scanned: the preset's own reason (no hosts, too large), else the range rules'
// refusal (not private).
[[nodiscard]] std::vector<NetworkReport> networkReports(std::span<const net::LocalNetwork> networks,
                                                        const i18n::Translate& t);

// The range of the first network whose range can be scanned, or none.
[[nodiscard]] std::optional<net::Ipv4Range> defaultScanRange(
    std::span<const NetworkReport> networks);

}  // namespace velmora::cli
