#include "store_test_support.hpp"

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
  std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

boost::asio::awaitable<StoreFileRead> RecordingStoreAccess::open(fs::path path) {
  ++opens;
  if (openDelay.count() > 0) co_await loop::sleepFor(openDelay);
  StoreFileRead result = co_await m_disk->open(std::move(path));
  co_return result;
}

boost::asio::awaitable<FileResult> RecordingStoreAccess::save(fs::path path, Store store) {
  const int number = m_saveCalls++;
  if (onSaveStarted) onSaveStarted(number);
  const auto call = static_cast<std::size_t>(number);
  if (call < saveDelays.size()) co_await loop::sleepFor(saveDelays[call]);
  if (refuseSaves > 0) {
    --refuseSaves;
    co_return FileResult{std::make_error_code(std::errc::no_space_on_device), "write"};
  }
  FileResult result = co_await m_disk->save(std::move(path), store);
  if (result.ok()) saved.push_back(std::move(store));
  co_return result;
}

boost::asio::awaitable<std::error_code> RecordingStoreAccess::keepCopy(fs::path path) {
  if (refuseCopies > 0) {
    --refuseCopies;
    co_return std::make_error_code(std::errc::permission_denied);
  }
  const std::error_code error = co_await m_disk->keepCopy(std::move(path));
  if (!error) ++copies;
  co_return error;
}

}  // namespace velmora::storage::testing
