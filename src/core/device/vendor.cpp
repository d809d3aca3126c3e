/*
 * Finds a vendor by a linear, case-sensitive search of the constant table.
 */
#include "core/device/vendor.hpp"

#include <algorithm>

namespace velmora::device {

Vendor vendorById(std::string_view id) noexcept {
  const auto* found =
      std::find_if(VENDORS.begin(), VENDORS.end(), [id](const Vendor& v) { return v.id == id; });
  // Without a match, found is the end and must not be dereferenced.
  return found == VENDORS.end() ? UNKNOWN_VENDOR : *found;
}

}  // namespace velmora::device
