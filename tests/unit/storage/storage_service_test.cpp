#include "core/storage/storage_service.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <string>
#include <vector>

#include "core/storage/store_file.hpp"
#include "storage_service_fixture.hpp"
#include "store_test_support.hpp"

namespace velmora::storage {
namespace {

namespace asio = boost::asio;
namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;
using testing::namesIn;
using testing::readText;
using testing::writeText;

class StorageServiceTest : public testing::StorageServiceFixture {
 protected:
  // Starts each read at once (none waits for another) and runs the loop until all are done.
  std::vector<json> readAll(const std::vector<std::pair<std::string, std::string>>& reads) {
    std::vector<json> values(reads.size());
    for (std::size_t i = 0; i < reads.size(); ++i) {
      asio::co_spawn(
          m_context,
          [this, &values, i, read = reads[i]]() -> asio::awaitable<void> {
            json value = co_await service().read(read.first, read.second);
            values[i] = std::move(value);
          },
          asio::detached);
    }
    run();
    return values;
  }

  json readOne(const std::string& key, const std::string& file) {
    return readAll({{key, file}}).front();
  }

  // Starts the writes in this order without waiting for any, then runs the loop; gives how many
  // of them completed.
  int writeAll(const std::vector<std::pair<std::string, json>>& writes, std::string_view file) {
    int completed = 0;
    for (const auto& [key, value] : writes) {
      asio::co_spawn(m_context, service().write(key, value, std::string{file}),
                     [&completed](std::exception_ptr error) {
                       EXPECT_FALSE(error);
                       ++completed;
                     });
    }
    run();
    return completed;
  }

  void run() {
    m_context.restart();
    m_context.run();
  }
};

TEST_F(StorageServiceTest, FirstStartReadsNullForBothFilesAndCreatesNothing) {
  const auto values =
      readAll({{"language", std::string{SETTINGS_FILE}}, {"projects", std::string{PROJECTS_FILE}}});
  EXPECT_EQ(values, (std::vector<json>{nullptr, nullptr}));
  EXPECT_FALSE(fs::exists(dataFolder()));
}

TEST_F(StorageServiceTest, ReadsThatStartTogetherOpenTheFileOnce) {
  fs::create_directories(dataFolder());
  writeText(fileIn(SETTINGS_FILE), R"({"language": "fr", "other": [1]})");
  m_access->openDelay = 5ms;

  const auto values = readAll({{"language", std::string{SETTINGS_FILE}},
                               {"other", std::string{SETTINGS_FILE}},
                               {"projects", std::string{PROJECTS_FILE}}});
  EXPECT_EQ(values, (std::vector<json>{"fr", json::array({1}), nullptr}));
  EXPECT_EQ(m_access->opens, 2);  // one per file

  EXPECT_EQ(readOne("language", std::string{SETTINGS_FILE}), "fr");
  EXPECT_EQ(m_access->opens, 2);  // the store stays open
}

TEST_F(StorageServiceTest, StoredNullReadsAsNullLikeAnAbsentKey) {
  fs::create_directories(dataFolder());
  writeText(fileIn(SETTINGS_FILE), R"({"language": null})");
  EXPECT_EQ(
      readAll({{"language", std::string{SETTINGS_FILE}}, {"missing", std::string{SETTINGS_FILE}}}),
      (std::vector<json>{nullptr, nullptr}));
}

TEST_F(StorageServiceTest, WritesLandInIssueOrderWhileEarlierSavesAreStillUnderWay) {
  // Each save is slower than the one after it, so saves that ran side by side would finish in
  // reverse order and leave an older value in the file. The later writes are issued while the
  // first save is under way.
  m_access->saveDelays = {30ms, 20ms, 10ms, 0ms};
  m_access->onSaveStarted = [this](int number) {
    if (number != 0) return;
    service().startWrite("language", "es", std::string{SETTINGS_FILE});
    service().startWrite("other", 7, std::string{SETTINGS_FILE});
    service().startWrite("language", "hr", std::string{SETTINGS_FILE});
    asio::co_spawn(
        m_context,
        [this]() -> asio::awaitable<void> {
          // Issued after the writes, while their save has not even started.
          const json value = co_await service().read("language", std::string{SETTINGS_FILE});
          EXPECT_EQ(value, "hr");
          EXPECT_EQ(m_access->saved.size(), 0u);
        },
        asio::detached);
  };
  EXPECT_EQ(writeAll({{"language", "de"}}, SETTINGS_FILE), 1);
  EXPECT_EQ(readText(fileIn(SETTINGS_FILE)), "{\n  \"language\": \"hr\",\n  \"other\": 7\n}");

  // What reached the disk only ever moved forward through the issued values.
  const std::vector<std::string> issued{"de", "es", "hr"};
  std::size_t position = 0;
  for (const Store& store : m_access->saved) {
    const auto at = std::find(issued.begin(), issued.end(), store.at("language").toJson());
    ASSERT_NE(at, issued.end());
    EXPECT_GE(static_cast<std::size_t>(at - issued.begin()), position);
    position = static_cast<std::size_t>(at - issued.begin());
  }
  ASSERT_GE(m_access->saved.size(), 2u);
  EXPECT_EQ(m_access->saved.front().at("language").toJson(), "de");
  EXPECT_EQ(m_access->opens, 1);
}

TEST_F(StorageServiceTest, BackgroundWriterKeepsTheIssueOrder) {
  StorageService background(m_context.get_executor(), dataFolder(), backgroundStoreFileAccess());
  for (int value = 0; value < 20; ++value) {
    background.startWrite("projects", value, std::string{PROJECTS_FILE});
    // Lets a save start now and then, so that later writes arrive while one is under way.
    if (value % 5 == 0) m_context.poll();
  }
  json stored;
  asio::co_spawn(
      m_context,
      [&]() -> asio::awaitable<void> {
        stored = co_await background.read("projects", std::string{PROJECTS_FILE});
      },
      asio::detached);
  run();
  EXPECT_EQ(stored, 19);
  EXPECT_EQ(readText(fileIn(PROJECTS_FILE)), "{\n  \"projects\": 19\n}");
}

TEST_F(StorageServiceTest, ChosenLanguageFileHoldsOnlyThatMemberInTheStoreForm) {
  EXPECT_EQ(writeAll({{"language", "fr"}}, SETTINGS_FILE), 1);
  EXPECT_EQ(readText(fileIn(SETTINGS_FILE)), "{\n  \"language\": \"fr\"\n}");
}

TEST_F(StorageServiceTest, BrokenFileReadsAsAbsentIsSetAsideAndTheNextWriteHoldsOnlyNewData) {
  fs::create_directories(dataFolder());
  const std::string broken = R"({"projects": {"version": 1, "projects": [)";
  writeText(fileIn(PROJECTS_FILE), broken);

  EXPECT_EQ(readOne("projects", std::string{PROJECTS_FILE}), nullptr);
  EXPECT_EQ(writeAll({{"projects", json{{"version", 1}}}}, PROJECTS_FILE), 1);

  EXPECT_EQ(readText(fileIn(PROJECTS_FILE)), "{\n  \"projects\": {\n    \"version\": 1\n  }\n}");
  const auto names = namesIn(dataFolder());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(names[1].starts_with("projects.json.unreadable-")) << names[1];
  EXPECT_EQ(readText(dataFolder() / names[1]), broken);
}

TEST_F(StorageServiceTest, RefusedSaveDropsTheStoreAndWritesIssuedMeanwhileStillLand) {
  fs::create_directories(dataFolder());
  writeText(fileIn(PROJECTS_FILE), R"({"kept": true, "projects": 1})");
  m_access->refuseSaves = 1;
  m_access->saveDelays = {10ms};
  m_access->onSaveStarted = [this](int number) {
    if (number != 0) return;
    service().startWrite("projects", 3, std::string{PROJECTS_FILE});
    service().startWrite("projects", 4, std::string{PROJECTS_FILE});
  };

  // The first save is refused; the two writes issued while it ran were never tried, so they go
  // to a fresh opening of the file.
  EXPECT_EQ(writeAll({{"projects", 2}}, PROJECTS_FILE), 1);
  EXPECT_EQ(m_access->opens, 2);
  EXPECT_EQ(readText(fileIn(PROJECTS_FILE)), "{\n  \"kept\": true,\n  \"projects\": 4\n}");

  // A lone refused write completes quietly and the next read opens the file afresh.
  m_access->onSaveStarted = nullptr;
  m_access->refuseSaves = 1;
  EXPECT_EQ(writeAll({{"projects", 5}}, PROJECTS_FILE), 1);
  EXPECT_EQ(readOne("projects", std::string{PROJECTS_FILE}), 4);
  EXPECT_EQ(m_access->opens, 3);
}

TEST_F(StorageServiceTest, WhenIdleWaitsForTheLastSaveEvenOneHandedOnAfterAFailure) {
  fs::create_directories(dataFolder());
  EXPECT_TRUE(service().idle());
  m_access->refuseSaves = 1;
  m_access->saveDelays = {5ms};
  m_access->onSaveStarted = [this](int number) {
    if (number == 0) service().startWrite("projects", 3, std::string{PROJECTS_FILE});
  };
  service().startWrite("projects", 2, std::string{PROJECTS_FILE});
  EXPECT_FALSE(service().idle());

  // What the file holds when the waiters wake: the write issued during the refused save, which
  // a fresh opening of the file carried to the disk.
  std::vector<std::string> seen;
  for (int waiter = 0; waiter < 2; ++waiter) {
    asio::co_spawn(
        m_context,
        [this, &seen]() -> asio::awaitable<void> {
          co_await service().whenIdle();
          seen.push_back(readText(fileIn(PROJECTS_FILE)));
        },
        asio::detached);
  }
  run();
  EXPECT_TRUE(service().idle());
  EXPECT_EQ(seen, std::vector<std::string>(2, "{\n  \"projects\": 3\n}"));
  EXPECT_EQ(m_access->saved.size(), 1U);
}

TEST_F(StorageServiceTest, WithoutDataFolderReadsAreNullAndWritesAreDropped) {
  StorageService noFolder(m_context.get_executor(), std::nullopt, m_access);
  json value = "unset";
  int completed = 0;
  asio::co_spawn(
      m_context,
      [&]() -> asio::awaitable<void> {
        co_await noFolder.write("language", "de", std::string{SETTINGS_FILE});
        ++completed;
        value = co_await noFolder.read("language", std::string{SETTINGS_FILE});
      },
      asio::detached);
  run();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(m_access->opens, 0);
}

TEST_F(StorageServiceTest, UnreadableFileIsNeverSavedOver) {
  // A folder in the file's place cannot be read as a file; what cannot be read must not be
  // replaced.
  fs::create_directories(fileIn(PROJECTS_FILE) / "inner");
  EXPECT_EQ(writeAll({{"projects", 1}}, PROJECTS_FILE), 1);
  EXPECT_TRUE(fs::is_directory(fileIn(PROJECTS_FILE) / "inner"));
  EXPECT_TRUE(m_access->saved.empty());
}

TEST_F(StorageServiceTest, FileOverTheSizeLimitIsNeitherReadNorSavedOver) {
  fs::create_directories(dataFolder());
  // A sparse file: its size counts, not its blocks.
  const fs::path path = fileIn(PROJECTS_FILE);
  writeText(path, R"({"projects": null})");
  fs::resize_file(path, MAX_STORE_FILE_BYTES + 1);
  const auto modified = fs::last_write_time(path);

  EXPECT_EQ(readOne("projects", std::string{PROJECTS_FILE}), nullptr);
  EXPECT_EQ(writeAll({{"projects", 1}}, PROJECTS_FILE), 1);
  EXPECT_TRUE(m_access->saved.empty());
  EXPECT_EQ(fs::file_size(path), MAX_STORE_FILE_BYTES + 1);
  EXPECT_EQ(fs::last_write_time(path), modified);
  EXPECT_EQ(namesIn(dataFolder()), std::vector<std::string>{"projects.json"});
}

TEST_F(StorageServiceTest, TextOfAValueComesAsTheFileHadIt) {
  fs::create_directories(dataFolder());
  writeText(fileIn(PROJECTS_FILE), R"({"projects": {"b": [1, 2.50], "a": "x"}, "other": 1})");
  std::shared_ptr<const std::string> text;
  std::shared_ptr<const std::string> absent;
  asio::co_spawn(
      m_context,
      [&]() -> asio::awaitable<void> {
        text = co_await service().readText("projects", std::string{PROJECTS_FILE});
        absent = co_await service().readText("missing", std::string{PROJECTS_FILE});
      },
      asio::detached);
  run();
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, R"({"b": [1, 2.50], "a": "x"})");
  EXPECT_FALSE(absent);

  // Written back, a value that the program never set takes the store form.
  EXPECT_EQ(writeAll({{"language", "de"}}, PROJECTS_FILE), 1);
  EXPECT_EQ(readText(fileIn(PROJECTS_FILE)),
            "{\n  \"language\": \"de\",\n  \"other\": 1,\n  \"projects\": {\n    \"a\": \"x\",\n"
            "    \"b\": [\n      1,\n      2.5\n    ]\n  }\n}");
}

TEST_F(StorageServiceTest, KeepsOneCopyOfARepairedFileBeforeTheFirstSaveReplacesIt) {
  fs::create_directories(dataFolder());
  const std::string original = R"({"projects": {"version": 2}})";
  writeText(fileIn(PROJECTS_FILE), original);
  // The copy is made at once; while it fails, a save first tries it again and is held back when
  // it fails too: the original stays in place.
  m_access->refuseCopies = 2;
  service().keepCopyNow(std::string{PROJECTS_FILE});
  run();
  EXPECT_EQ(writeAll({{"projects", 1}}, PROJECTS_FILE), 1);
  EXPECT_EQ(readText(fileIn(PROJECTS_FILE)), original);
  EXPECT_TRUE(m_access->saved.empty());

  EXPECT_EQ(writeAll({{"projects", 2}}, PROJECTS_FILE), 1);
  EXPECT_EQ(writeAll({{"projects", 3}}, PROJECTS_FILE), 1);
  EXPECT_EQ(m_access->copies, 1);
  EXPECT_EQ(readText(fileIn(PROJECTS_FILE)), "{\n  \"projects\": 3\n}");
  const auto names = namesIn(dataFolder());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(names[1].starts_with("projects.json.repaired-")) << names[1];
  EXPECT_EQ(readText(dataFolder() / names[1]), original);
}

}  // namespace
}  // namespace velmora::storage
