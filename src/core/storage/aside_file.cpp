/*
 * Keeps a file, or a copy of it, beside the original under a name built from the reason and the
 * current UTC time. Both ways end in the same rename loop, which tries numbered names until one is
 * free. A move renames the file itself, while a copy is first written to a temporary file that is
 * then renamed. For repaired files, the folder is searched beforehand for an earlier copy with the
 * same bytes.
 */
#include "core/storage/aside_file.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <string>

#include "core/storage/file_ops.hpp"
#include "core/storage/temporary_name.hpp"

namespace velmora::storage {
namespace {

// Enough numbered names for any burst of set-asides within one second.
constexpr int MAX_ASIDE_ATTEMPTS = 100;

// These words end up in file names, and identicalAside finds earlier copies by them; changing one
// would leave existing copies unrecognised.
std::string_view reasonText(AsideReason reason) {
  switch (reason) {
    case AsideReason::Unreadable:
      return "unreadable";
    case AsideReason::Repaired:
      return "repaired";
  }
  return "aside";
}

// Pads with leading zeros up to the width and never shortens: 7 with width 2 gives "07", 100 with
// width 1 stays "100".
void appendNumber(std::string& text, long long number, int width) {
  // A 64-bit number needs at most 20 characters with its sign. to_chars adds no terminator, so the
  // returned end marks the length.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  const auto length = static_cast<int>(end - digits);
  if (length < width) text.append(static_cast<std::size_t>(width - length), '0');
  text.append(digits, end);
}

// Compact ISO 8601 in UTC, for example 20240131T235959Z: it sorts by time and is valid in file
// names on every system (no colons).
std::string utcStamp(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  // Rounding down first to seconds and then to days leaves a time of day from 00:00:00 to
  // 23:59:59.
  const auto seconds = floor<std::chrono::seconds>(when);
  const auto day = floor<days>(seconds);
  const year_month_day date{day};
  const hh_mm_ss time{seconds - day};
  std::string text;
  appendNumber(text, static_cast<int>(date.year()), 4);
  appendNumber(text, static_cast<unsigned>(date.month()), 2);
  appendNumber(text, static_cast<unsigned>(date.day()), 2);
  text += 'T';
  appendNumber(text, time.hours().count(), 2);
  appendNumber(text, time.minutes().count(), 2);
  appendNumber(text, time.seconds().count(), 2);
  text += 'Z';
  return text;
}

// The first attempt keeps the plain name; the second appends "-2", the third "-3".
std::filesystem::path numbered(const std::filesystem::path& name, int attempt) {
  if (attempt == 1) return name;
  std::string suffix = "-";
  appendNumber(suffix, attempt, 1);
  std::filesystem::path result = name;
  result += suffix;
  return result;
}

// Moves `from` to the first free aside name of `path`.
std::optional<std::filesystem::path> moveToFreeAsideName(const std::filesystem::path& from,
                                                         const std::filesystem::path& path,
                                                         AsideReason reason,
                                                         std::error_code& error) {
  // Taken once, so all attempts share one time stamp and differ only in their number.
  const std::filesystem::path base = asideName(path, reason, std::chrono::system_clock::now());
  for (int attempt = 1; attempt <= MAX_ASIDE_ATTEMPTS; ++attempt) {
    const std::filesystem::path candidate = numbered(base, attempt);
    // The rename itself finds out whether the name is free, and its result also resets the error
    // of the attempt before.
    error = renameWithoutReplacing(from, candidate);
    if (!error) return candidate;
    // Only a taken name is worth another try; other errors go to the caller at once. When every
    // name is taken, file_exists stays in the error.
    if (error != std::errc::file_exists) return std::nullopt;
  }
  return std::nullopt;
}

// Whether two files hold the same bytes; read in pieces, since a copy may be large.
bool sameContent(const std::filesystem::path& first, const std::filesystem::path& second) {
  std::error_code error;
  // Different sizes settle it without reading. A failed query gives the largest possible value, so
  // two failures would look equal; the error check catches that.
  if (std::filesystem::file_size(first, error) != std::filesystem::file_size(second, error) ||
      error) {
    return false;
  }
  std::ifstream a(first, std::ios::binary);
  std::ifstream b(second, std::ios::binary);
  std::array<char, 65536> left{};
  std::array<char, 65536> right{};
  while (a && b) {
    a.read(left.data(), left.size());
    b.read(right.data(), right.size());
    // The last piece is usually short, so only the bytes actually read are compared: 70000 bytes
    // come as 65536 and then 4464.
    if (a.gcount() != b.gcount() ||
        !std::equal(left.begin(), left.begin() + a.gcount(), right.begin())) {
      return false;
    }
  }
  // A file that could not be opened or read to its end also stops the loop, but does not count as
  // equal.
  return a.eof() && b.eof();
}

// An earlier copy of the file kept for `reason` with the same content, if there is one.
std::optional<std::filesystem::path> identicalAside(const std::filesystem::path& path,
                                                    AsideReason reason) {
  const std::string prefix = path.filename().string() + "." + std::string{reasonText(reason)} + "-";
  std::error_code error;
  // A folder that cannot be opened gives an empty iteration, and so no earlier copy.
  for (const auto& entry : std::filesystem::directory_iterator(
           path.parent_path().empty() ? "." : path.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    // is_regular_file follows links, hence the separate check for them. The content is compared
    // last, as it is the costly part.
    if (name.starts_with(prefix) && entry.is_regular_file(error) && !entry.is_symlink(error) &&
        sameContent(path, entry.path())) {
      // Built from the given path, so a bare file name gives a bare name back, without the "."
      // used for the search.
      return path.parent_path() / name;
    }
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path asideName(const std::filesystem::path& path, AsideReason reason,
                                std::chrono::system_clock::time_point when) {
  std::filesystem::path name = path;
  // Appending with += extends the file name and keeps its extension, where /= would start a new
  // path component.
  name += ".";
  name += std::string{reasonText(reason)};
  name += "-" + utcStamp(when);
  return name;
}

std::optional<std::filesystem::path> setFileAside(const std::filesystem::path& path,
                                                  AsideReason reason, std::error_code& error) {
  return moveToFreeAsideName(path, path, reason, error);
}

std::optional<std::filesystem::path> copyFileAside(const std::filesystem::path& path,
                                                   AsideReason reason, std::error_code& error) {
  // In the same folder, so the later step is a plain rename within one file system.
  const std::filesystem::path temporary = temporaryPathBeside(path);
  if (FileResult copied = copyIntoNewFile(path, temporary); !copied.ok()) {
    // The clean-up has its own error code, so the reason for the failed copy is what the caller
    // gets.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    error = copied.error;
    return std::nullopt;
  }
  auto copy = moveToFreeAsideName(temporary, path, reason, error);
  if (!copy) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
  }
  return copy;
}

std::optional<std::filesystem::path> keepRepairedCopy(const std::filesystem::path& path,
                                                      std::error_code& error) {
  // An earlier copy is returned without anything else touching the error, so an old value must not
  // remain in it.
  error.clear();
  if (auto earlier = identicalAside(path, AsideReason::Repaired)) return earlier;
  return copyFileAside(path, AsideReason::Repaired, error);
}

}  // namespace velmora::storage
