/*
 * Finds a device's photo by scanning a table for its model in upper case; the first exact match
 * wins.
 */
#include "core/device/device_photos.hpp"

#include <string>

#include "core/device/model_identifier.hpp"

namespace velmora::device {

std::optional<std::string_view> findDevicePhoto(std::span<const DevicePhoto> photos,
                                                std::string_view model) {
  const std::string upper = upperCaseModel(model);
  for (const auto& photo : photos) {
    // Only the identifier is upper-cased, so an entry with lower-case letters would never match.
    if (photo.model == upper) return photo.path;
  }
  return std::nullopt;
}

std::optional<std::string_view> devicePhotoFor(std::string_view model) {
  return findDevicePhoto(DEVICE_PHOTOS, model);
}

}  // namespace velmora::device
