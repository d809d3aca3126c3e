#include "core/storage/temporary_name.hpp"

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

namespace velmora::storage {
namespace {

constexpr std::string_view DIGITS = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view TEMPORARY_MARK = ".tmp-";
constexpr std::size_t RANDOM_LENGTH = 8;

// Path characters are wide on Windows; only the ASCII ones can be among the digits.
bool isDigit(std::filesystem::path::value_type c) {
  return static_cast<unsigned long>(c) < 0x80 &&
         DIGITS.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::filesystem::path temporaryPathBeside(const std::filesystem::path& path) {
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, DIGITS.size() - 1);
  std::string suffix{TEMPORARY_MARK};
  for (std::size_t i = 0; i < RANDOM_LENGTH; ++i) suffix += DIGITS[pick(random)];
  std::filesystem::path temporary = path;
  temporary += suffix;
  return temporary;
}

bool isTemporaryPathOf(const std::filesystem::path& candidate, const std::filesystem::path& path) {
  if (candidate.parent_path() != path.parent_path()) return false;
  // Compared in the system's own form of names (UTF-16 on Windows), which every name has, so
  // no conversion can fail or fold two names into one.
  const std::filesystem::path::string_type name = candidate.filename().native();
  std::filesystem::path::string_type prefix = path.filename().native();
  prefix.append(TEMPORARY_MARK.begin(), TEMPORARY_MARK.end());
  if (name.size() != prefix.size() + RANDOM_LENGTH || !name.starts_with(prefix)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     isDigit);
}

}  // namespace velmora::storage
