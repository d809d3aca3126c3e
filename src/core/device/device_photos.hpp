#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace velmora::device {

// A product photo among the program's own assets, for one model identifier.
struct DevicePhoto {
  std::string_view model;  // upper case, for example "SNSW-001X16EU"
  std::string_view path;   // under assets/devices/, for example "assets/devices/x.webp"
};

// The product photos that ship with the program. None do yet, so every device is drawn by the
// pictogram of its kind; adding a photo means placing the file under assets/devices/ and adding
// its entry here.
inline constexpr std::array<DevicePhoto, 0> DEVICE_PHOTOS{};

// The path of the photo in `photos` for the model identifier in upper case, else none.
[[nodiscard]] std::optional<std::string_view> findDevicePhoto(std::span<const DevicePhoto> photos,
                                                              std::string_view model);

// The path of the shipped photo for the model identifier, else none.
[[nodiscard]] std::optional<std::string_view> devicePhotoFor(std::string_view model);

}  // namespace velmora::device
