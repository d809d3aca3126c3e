// What the user hears of the store files: failed saves, kept while the program runs and saved
// again, and the copies kept of files that could not be read whole.

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <string>

#include "core/storage/save_retry.hpp"
#include "core/storage/storage_service.hpp"
#include "core/storage/store_file.hpp"
#include "storage_service_fixture.hpp"
#include "store_test_support.hpp"

namespace velmora::storage {
namespace {

namespace asio = boost::asio;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::namesIn;
using testing::readText;
using testing::writeText;

class StorageFailuresTest : public testing::StorageServiceFixture {
 protected:
  // Runs until nothing more happens soon.
  void settle() {
    m_context.restart();
    while (m_context.run_one_for(50ms) > 0) {
    }
  }

  void write(const std::string& key, nlohmann::json value, std::string_view file) {
    service().startWrite(key, std::move(value), std::string{file});
    settle();
  }
};

TEST_F(StorageFailuresTest, AFailedSaveIsToldWithTheSystemsReasonAndTheValueIsSavedAgain) {
  m_access->refuseSaves = 1;
  write("projects", 1, PROJECTS_FILE);
  ASSERT_EQ(service().status().failures.size(), 1u);
  EXPECT_EQ(service().status().failures[0].fileName, PROJECTS_FILE);
  EXPECT_EQ(service().status().failures[0].reason,
            std::make_error_code(std::errc::no_space_on_device).message());
  EXPECT_EQ(service().status().failures[0].error, std::errc::no_space_on_device)
      << "the system's error goes with its text, so that the banner can say it in any language";

  // A write of another file neither hides nor clears the failure.
  write("language", "de", SETTINGS_FILE);
  EXPECT_EQ(service().status().failures.size(), 1u);

  m_access->refuseSaves = 1;
  service().retryUnsaved();  // refused once more: still told
  settle();
  EXPECT_EQ(service().status().failures.size(), 1u);
  EXPECT_FALSE(fs::exists(fileIn(PROJECTS_FILE)));

  service().retryUnsaved();
  settle();
  EXPECT_TRUE(service().status().failures.empty());
  EXPECT_EQ(readText(fileIn(PROJECTS_FILE)), "{\n  \"projects\": 1\n}");

  service().retryUnsaved();  // nothing left to save
  settle();
  EXPECT_EQ(m_access->saved.size(), 2u);  // the settings and the projects once each
}

TEST_F(StorageFailuresTest, TheNextWriteOfTheFileCarriesTheNewestValueAndEndsTheFailure) {
  m_access->refuseSaves = 1;
  write("projects", 1, PROJECTS_FILE);
  EXPECT_EQ(service().status().failures.size(), 1u);
  write("projects", 2, PROJECTS_FILE);
  EXPECT_TRUE(service().status().failures.empty());
  service().retryUnsaved();  // the older value must not come back
  settle();
  EXPECT_EQ(readText(fileIn(PROJECTS_FILE)), "{\n  \"projects\": 2\n}");
}

TEST_F(StorageFailuresTest, TheRetryTimerSavesWithoutAnotherChange) {
  // Longer than settle() waits for the next event, so that the failure is seen first.
  SaveRetry retry{m_context.get_executor(), service(), 300ms};
  m_access->refuseSaves = 1;
  write("projects", {{"version", 1}}, PROJECTS_FILE);
  EXPECT_EQ(service().status().failures.size(), 1u);
  // Waits for the outcome on disk, with a limit.
  const auto limit = std::chrono::steady_clock::now() + 10s;
  while (!fs::exists(fileIn(PROJECTS_FILE)) && std::chrono::steady_clock::now() < limit) {
    m_context.restart();
    m_context.run_for(20ms);
  }
  EXPECT_EQ(readText(fileIn(PROJECTS_FILE)), "{\n  \"projects\": {\n    \"version\": 1\n  }\n}");
  EXPECT_TRUE(service().status().failures.empty());
}

TEST_F(StorageFailuresTest, AFileThatCannotBeOpenedFailsItsWritesWithItsReason) {
  fs::create_directories(fileIn(PROJECTS_FILE));  // a folder where the file should be
  write("projects", 1, PROJECTS_FILE);
  ASSERT_EQ(service().status().failures.size(), 1u);
  EXPECT_EQ(service().status().failures[0].reason,
            std::make_error_code(std::errc::is_a_directory).message());

  fs::remove(fileIn(PROJECTS_FILE));
  service().retryUnsaved();
  settle();
  EXPECT_TRUE(service().status().failures.empty());
  EXPECT_EQ(readText(fileIn(PROJECTS_FILE)), "{\n  \"projects\": 1\n}");
}

TEST_F(StorageFailuresTest, OpeningTellsOfFilesSetAsideOrTooLarge) {
  fs::create_directories(dataFolder());
  writeText(fileIn(SETTINGS_FILE), "{broken");
  writeText(fileIn(PROJECTS_FILE), "{}");
  fs::resize_file(fileIn(PROJECTS_FILE), MAX_STORE_FILE_BYTES + 1);
  write("language", "de", SETTINGS_FILE);
  write("projects", 1, PROJECTS_FILE);

  const auto& notices = service().status().notices;
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].kind, FileNoticeKind::SetAside);
  EXPECT_EQ(notices[0].fileName, SETTINGS_FILE);
  EXPECT_EQ(readText(notices[0].copy), "{broken");
  EXPECT_EQ(notices[1].kind, FileNoticeKind::TooLarge);
  EXPECT_EQ(notices[1].fileName, PROJECTS_FILE);
  // The large file is not saved over, and says why.
  ASSERT_EQ(service().status().failures.size(), 1u);
  EXPECT_EQ(service().status().failures[0].reason,
            std::make_error_code(std::errc::file_too_large).message());

  service().dismissNotice(notices[0].id);
  ASSERT_EQ(service().status().notices.size(), 1u);
  EXPECT_EQ(service().status().notices[0].kind, FileNoticeKind::TooLarge);
}

TEST_F(StorageFailuresTest, ARepairedFileIsCopiedOnceHoweverOftenItIsRepaired) {
  fs::create_directories(dataFolder());
  writeText(fileIn(PROJECTS_FILE), R"({"projects": {"version": 2}})");
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    m_service.reset();  // a new start of the program
    service().keepCopyNow(std::string{PROJECTS_FILE});
    settle();
    const auto& notices = service().status().notices;
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, FileNoticeKind::RepairedCopy);
    EXPECT_TRUE(notices[0].copy.filename().string().starts_with("projects.json.repaired-"));
    EXPECT_EQ(readText(notices[0].copy), R"({"projects": {"version": 2}})");
  }
  EXPECT_EQ(namesIn(dataFolder()).size(), 2u);

  // Another content gets a copy of its own.
  writeText(fileIn(PROJECTS_FILE), R"({"projects": {"version": 3}})");
  m_service.reset();
  service().keepCopyNow(std::string{PROJECTS_FILE});
  settle();
  EXPECT_EQ(namesIn(dataFolder()).size(), 3u);
}

}  // namespace
}  // namespace velmora::storage
