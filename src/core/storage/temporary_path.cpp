/*
 * Builds a sibling path by appending a random suffix to the whole file name, without checking
 * whether that name is taken.
 */
#include <random>
#include <string>

#include "core/storage/file_ops.hpp"

namespace velmora::storage {

std::filesystem::path temporaryPathBeside(const std::filesystem::path& path) {
  static constexpr char DIGITS[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  thread_local std::mt19937 random{std::random_device{}()};
  // Both bounds are inclusive: 35 is the index of 'z'.
  std::uniform_int_distribution<int> pick(0, 35);
  std::string suffix = ".tmp-";
  for (int i = 0; i < 8; ++i) suffix += DIGITS[pick(random)];
  std::filesystem::path temporary = path;
  temporary += suffix;
  return temporary;
}

}  // namespace velmora::storage
