// velmora_embed <page build folder> <output .cpp>
//
// Compresses every file below the folder with brotli and writes a C++ source holding the table
// of embedded assets, keyed by each file's path from the folder's root.

#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content_type.hpp"
#include "source_writer.hpp"

namespace fs = std::filesystem;
using velmora::embed::CompressedFile;

namespace {

std::vector<std::uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) {
    throw std::runtime_error("cannot read " + path.string());
  }
  return bytes;
}

std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& input, const fs::path& path) {
  std::size_t size = BrotliEncoderMaxCompressedSize(input.size());
  if (size == 0) {
    throw std::runtime_error(path.string() + " is too large to compress");
  }
  std::vector<std::uint8_t> output(size);
  if (BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                            input.size(), input.data(), &size, output.data()) == BROTLI_FALSE) {
    throw std::runtime_error("brotli failed on " + path.string());
  }
  output.resize(size);
  return output;
}

// Hidden files (editor and build leftovers) are not part of the page.
bool isHidden(const fs::path& relative) {
  return std::any_of(relative.begin(), relative.end(),
                     [](const fs::path& part) { return part.string().starts_with('.'); });
}

std::vector<CompressedFile> collect(const fs::path& root) {
  if (!fs::is_directory(root)) {
    throw std::runtime_error(root.string() + " is not a folder");
  }
  std::vector<CompressedFile> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto relative = entry.path().lexically_relative(root);
    if (!entry.is_regular_file() || isHidden(relative)) {
      continue;
    }
    const auto bytes = readFile(entry.path());
    const auto path = "/" + relative.generic_string();
    files.push_back({path, std::string(velmora::embed::contentTypeFor(path)),
                     compress(bytes, entry.path()), bytes.size()});
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.path < b.path; });
  return files;
}

// Writes next to the target and renames, so an interrupted run never leaves a truncated
// source that the build would take as up to date.
void writeSource(const fs::path& target, const std::vector<CompressedFile>& files) {
  const auto temporary = fs::path(target).concat(".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    velmora::embed::writeAssetSource(out, files);
    out.flush();
    if (!out) {
      throw std::runtime_error("cannot write " + temporary.string());
    }
  }
  fs::rename(temporary, target);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: velmora_embed <page build folder> <output .cpp>\n", stderr);
    return 2;
  }
  try {
    const auto files = collect(argv[1]);
    if (files.empty()) {
      throw std::runtime_error(std::string(argv[1]) + " holds no files");
    }
    writeSource(argv[2], files);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velmora_embed: %s\n", error.what());
    return 1;
  }
  return 0;
}
