#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace velmora::storage {

// Why a file is kept aside; the reason becomes part of the kept file's name.
enum class AsideReason {
  Unreadable,  // the file's text was not a JSON object and the next save would replace it
  Repaired,    // the program read the file but dropped or replaced some of its content
};

// "projects.json.unreadable-20240131T235959Z", beside the file.
[[nodiscard]] std::filesystem::path asideName(const std::filesystem::path& path, AsideReason reason,
                                              std::chrono::system_clock::time_point when);

// Renames the file to a new name beside it (its aside name, then "-2", "-3", ... added when that
// is taken) and gives that name. An existing file is never replaced. Gives no value and sets
// `error` when the file cannot be moved.
[[nodiscard]] std::optional<std::filesystem::path> setFileAside(const std::filesystem::path& path,
                                                                AsideReason reason,
                                                                std::error_code& error);

// Like setFileAside, but leaves the file in place and keeps a copy under the new name. The copy
// appears whole or not at all.
[[nodiscard]] std::optional<std::filesystem::path> copyFileAside(const std::filesystem::path& path,
                                                                 AsideReason reason,
                                                                 std::error_code& error);

// Keeps a copy of the file under its "repaired" aside name, like copyFileAside, unless an earlier
// repaired copy beside it has the same content: then that one is given. A file that the program
// repairs on every start, without a change being saved in between, thus leaves one copy, not
// one per start.
[[nodiscard]] std::optional<std::filesystem::path> keepRepairedCopy(
    const std::filesystem::path& path, std::error_code& error);

}  // namespace velmora::storage
