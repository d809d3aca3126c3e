#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/i18n/translate.hpp"
#include "core/net/local_network.hpp"

namespace velmora::net {

// A ready-made scan range offered for one of the machine's networks.
struct RangePreset {
  std::string label;                          // "<interface> — <range>"
  std::string cidr;                           // the range in text form
  std::optional<std::string> disabledReason;  // why it cannot be used, in the current language

  friend bool operator==(const RangePreset&, const RangePreset&) = default;
};

// One preset per network, in the given order and without merging equal ranges. A preset is
// disabled only for its host count (none, or more than the limit); whether the range is private
// is left to the range check once the preset is chosen. The reasons are looked up through
// `translate`, so presets are rebuilt when the language changes.
[[nodiscard]] std::vector<RangePreset> rangePresets(std::span<const LocalNetwork> networks,
                                                    const i18n::Translate& translate);

}  // namespace velmora::net
