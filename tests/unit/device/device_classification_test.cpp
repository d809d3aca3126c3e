/*
 * Checks three lookups with small sets of inputs: a model identifier to a device kind, a vendor id
 * to its name and colour, and a model to a photo path. Input that finds nothing gives an ordinary
 * value (the text "unknown", the unknown vendor or an empty optional) and not an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/device/device_kind.hpp"
#include "core/device/device_photos.hpp"
#include "core/device/vendor.hpp"

namespace velmora::device {
namespace {

TEST(DeviceKind, ClassifiesModelIdentifiers) {
  struct Case {
    std::string_view model;
    std::string_view kind;
  };
  // Where no prefix rule such as SHSW applies, the kind comes from the third and fourth
  // characters: S3SN-0024X gives SN, a sensor, and SPEM-003CEBEU gives EM, a meter. The second
  // character must be a known series, so S2SW-1 stays unknown although SW is a switch code.
  const Case cases[] = {
      {"shsw-25", "switch"},  // read in upper case
      {"SHSW-1", "switch"},        {"SHPLG-S", "plug"},      {"SHRGBW2", "dimmer"},
      {"SHBDUO-1", "dimmer"},      {"SHCB-1", "dimmer"},     {"SH3EM-1", "meter"},
      {"SHEM", "meter"},           {"SHDW-2", "sensor"},     {"SHTRV-01", "sensor"},
      {"SNSW-001X16EU", "switch"},  // by the kind code SW
      {"snpl-00112eu", "plug"},    {"S3SN-0024X", "sensor"}, {"SNGW-BT01", "gateway"},
      {"S4CL-1", "dimmer"},        {"SPLT-1", "dimmer"},     {"SPEM-003CEBEU", "meter"},
      {"SNXX-1", "unknown"},   // a code that the table lacks
      {"SHUNI-1", "unknown"},  // no prefix rule, and H is no series letter
      {"S2SW-1", "unknown"},       {"SNS1", "unknown"},  // the code must be two letters
      {"SNS", "unknown"},                                // too short for a code
      {"XSNSW", "unknown"},        {"", "unknown"},
  };
  for (const auto& [model, kind] : cases) {
    SCOPED_TRACE(std::string(model));
    EXPECT_EQ(deviceKindText(deviceKindOf(model)), kind);
  }
}

TEST(Vendor, KnownIdOrTheUnknownVendor) {
  const Vendor shelly = vendorById("shelly");
  EXPECT_EQ(shelly.id, "shelly");
  EXPECT_EQ(shelly.name, "Shelly");
  EXPECT_EQ(shelly.color, "#3b82c4");
  // Ids must match exactly: neither the capital in "Shelly" nor the blank at the end of "shelly "
  // is forgiven.
  for (std::string_view id : {"", "Shelly", "acme", "unknown", "shelly "}) {
    SCOPED_TRACE(std::string(id));
    const Vendor other = vendorById(id);
    EXPECT_EQ(other, UNKNOWN_VENDOR);
    EXPECT_EQ(other.name, "\u2014");
    EXPECT_EQ(other.color, "#6b7280");
  }
}

TEST(DevicePhotos, LookUpByUpperCaseModelAndShipEmpty) {
  constexpr DevicePhoto PHOTOS[] = {
      {"SNSW-001X16EU", "assets/devices/shelly-plus-1pm.webp"},
  };
  EXPECT_EQ(findDevicePhoto(PHOTOS, "snsw-001x16eu"), "assets/devices/shelly-plus-1pm.webp");
  // The start of a listed model is no match; the whole identifier has to be equal.
  EXPECT_EQ(findDevicePhoto(PHOTOS, "SNSW-001X16"), std::nullopt);
  EXPECT_EQ(findDevicePhoto(PHOTOS, ""), std::nullopt);
  // The built-in table has no entries, so a model that the local table finds has no photo here.
  // Adding a photo makes this expectation fail.
  EXPECT_TRUE(DEVICE_PHOTOS.empty());
  EXPECT_EQ(devicePhotoFor("SNSW-001X16EU"), std::nullopt);
}

}  // namespace
}  // namespace velmora::device
