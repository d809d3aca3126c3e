/*
 * Flattens a frame into RGB bytes, which libpng's simplified API encodes to disk in one call.
 */
#include "png_file.hpp"

#include <png.h>

#include <vector>

namespace velmora::bench {

bool writePng(const Frame& frame, const std::string& path) {
  std::vector<png_byte> rgb;
  rgb.reserve(frame.pixels.size() * 3);
  for (const std::uint32_t pixel : frame.pixels) {
    // Each cast keeps the low eight bits, so 0x2fc883 becomes 2f, c8, 83.
    rgb.push_back(static_cast<png_byte>(pixel >> 16));
    rgb.push_back(static_cast<png_byte>(pixel >> 8));
    rgb.push_back(static_cast<png_byte>(pixel));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(frame.width);
  image.height = static_cast<png_uint_32>(frame.height);
  image.format = PNG_FORMAT_RGB;
  // Row stride 0 means rows without padding, so `pixels` must hold width * height entries.
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written;
}

}  // namespace velmora::bench
