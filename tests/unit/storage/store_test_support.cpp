/*
 * Gives storage tests real files to work on and ways to make that work go wrong. The folder and
 * text helpers act directly on the disk, while the recording access forwards to the direct file
 * access and adds waits, counts and refusals around it. Making a folder read-only goes from
 * permission bits to a read-only bind mount, with a trial file after each step, and two flags
 * remember which steps must be undone.
 */
#include "store_test_support.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "core/loop/sleep_for.hpp"

namespace velmora::storage::testing {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
  // create_directory makes the folder only when the name is free, so tests running at the same
  // time never share one; the same on every system.
  std::random_device random;
  std::uniform_int_distribution<unsigned long long> pick;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        fs::temp_directory_path() / ("velmora-test-" + std::to_string(pick(random)));
    // A taken name gives false and leads to a new number; an error such as denied access throws at
    // once.
    if (fs::create_directory(candidate)) {
      m_path = candidate;
      return;
    }
  }
  throw std::runtime_error("no free name for a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

void writeText(const fs::path& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // function returns.
  std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives an empty list here instead of an exception.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

#ifdef _WIN32
// A folder's read-only attribute does not stop new files on Windows, and taking the write right
// away through its access list is not enforced under Wine: the tests that need it skip.
bool ReadOnlyFolder::makeReadOnly() { return false; }

// The destructor calls this on every system, so it must exist even with nothing to undo.
void ReadOnlyFolder::makeWritable() {}
#else
namespace {

// Whether a new file can be made in the folder now.
bool acceptsWrites(const fs::path& folder) {
  const fs::path probe = folder / ".write-probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool inOwnMountNamespace() {
  // Being static, this runs once per process and its outcome, failure included, is kept. The
  // private remount is needed because a new namespace can still pass its mounts back to the one it
  // was copied from.
  static const bool own = ::unshare(CLONE_NEWNS) == 0 &&
                          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return own;
}

}  // namespace

bool ReadOnlyFolder::makeReadOnly() {
  fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
  m_chmodded = true;
  if (!acceptsWrites(m_folder)) return true;
  if (inOwnMountNamespace() &&
      ::mount(m_folder.c_str(), m_folder.c_str(), nullptr, MS_BIND, nullptr) == 0) {
    // Set before the remount, so that makeWritable detaches the bind mount even when the remount
    // fails.
    m_mounted = true;
    // Linux ignores the read-only flag on the first bind, so a second call has to set it.
    if (::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
            0 &&
        !acceptsWrites(m_folder)) {
      return true;
    }
  }
  makeWritable();
  return false;
}

void ReadOnlyFolder::makeWritable() {
  // The mount goes first, because permissions cannot be changed through a read-only mount.
  if (m_mounted) ::umount2(m_folder.c_str(), MNT_DETACH);
  m_mounted = false;
  if (m_chmodded) {
    std::error_code ignored;
    fs::permissions(m_folder, fs::perms::owner_all | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec,
                    ignored);
  }
  m_chmodded = false;
}
#endif

boost::asio::awaitable<StoreFileRead> RecordingStoreAccess::open(fs::path path) {
  ++opens;
  if (openDelay.count() > 0) co_await loop::sleepFor(openDelay);
  StoreFileRead result = co_await m_disk->open(std::move(path));
  co_return result;
}

boost::asio::awaitable<FileResult> RecordingStoreAccess::save(fs::path path, Store store) {
  // The number is taken before any wait, so overlapping saves are numbered by their start,
  // whichever ends first.
  const int number = m_saveCalls++;
  if (onSaveStarted) onSaveStarted(number);
  const auto call = static_cast<std::size_t>(number);
  if (call < saveDelays.size()) co_await loop::sleepFor(saveDelays[call]);
  if (refuseSaves > 0) {
    --refuseSaves;
    co_return FileResult{std::make_error_code(std::errc::no_space_on_device), "write"};
  }
  // The store is passed as a copy, because it is still needed for the record below.
  FileResult result = co_await m_disk->save(std::move(path), store);
  if (result.ok()) saved.push_back(std::move(store));
  co_return result;
}

boost::asio::awaitable<KeptCopy> RecordingStoreAccess::keepCopy(fs::path path) {
  if (refuseCopies > 0) {
    --refuseCopies;
    co_return KeptCopy{std::nullopt, std::make_error_code(std::errc::permission_denied)};
  }
  KeptCopy kept = co_await m_disk->keepCopy(std::move(path));
  if (!kept.error) ++copies;
  co_return kept;
}

}  // namespace velmora::storage::testing
