#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::embed {

struct CompressedFile {
  std::string path;  // from the root of the origin, starting with "/"
  std::string contentType;
  std::vector<std::uint8_t> compressed;
  std::size_t originalSize = 0;
};

// Writes the C++ source that defines velmora::assets::embeddedAssets() over `files`, which
// must already be sorted by path and must not be empty.
void writeAssetSource(std::ostream& out, const std::vector<CompressedFile>& files);

}  // namespace velmora::embed
