#pragma once

#include <array>
#include <string_view>

namespace velmora::device {

// A maker of devices, as the vendor column shows it.
struct Vendor {
  std::string_view id;
  std::string_view name;
  std::string_view color;  // a CSS colour in which the name is shown

  friend bool operator==(const Vendor&, const Vendor&) = default;
};

// The vendors the program knows.
inline constexpr std::array<Vendor, 1> VENDORS{{
    {"shelly", "Shelly", "#3b82c4"},
}};

// Stands for every vendor id that VENDORS lacks, the empty one included.
inline constexpr Vendor UNKNOWN_VENDOR{"unknown", "\u2014", "#6b7280"};

// The row of VENDORS with exactly this id, else UNKNOWN_VENDOR.
[[nodiscard]] Vendor vendorById(std::string_view id) noexcept;

}  // namespace velmora::device
