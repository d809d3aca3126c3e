/*
 * Follows the project service over time on a real data folder: how a change is published, what
 * becomes of changes made before the stored file has been read, and how broken, repaired or
 * refused data ends up on disk. Changes show in memory at once, while the read and the saves need
 * the loop to run, so the tests look at memory first, then run the loop and compare the file.
 * Delays and refusals are set on the store access before the loop reaches the read or save they
 * act on.
 */
#include "core/project/project_service.hpp"

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/project/project_json.hpp"
#include "project_service_harness.hpp"

namespace velmora::project {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using storage::testing::namesIn;

TEST(ProjectService, ChangeMakesNewRecordsOnItsPathAndSharesTheRest) {
  Harness harness;
  ProjectService& service = harness.start();
  const ProjectService::Value before = service.data();
  std::vector<ProjectService::Value> published;
  const loop::Subscription subscription = service.subscribe(
      [&published](const ProjectService::Value& value) { published.push_back(value); });

  service.addRoom("Hall");
  // Checked before the loop runs: subscribers are called within addRoom itself, once for the
  // change.
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0], service.data());
  EXPECT_NE(service.data(), before);
  EXPECT_NE(service.projects()[0], before->projects[0]);  // the changed project is new
  EXPECT_EQ(service.projects()[1], before->projects[1]);  // the other one is shared
  EXPECT_EQ(before->projects[0]->rooms.size(), 1u);       // the published value never changed
  harness.run();
}

TEST(ProjectService, ReadyCompletesForEveryWaiterWithTheStoredData) {
  Harness harness;
  harness.access().openDelay = 5ms;
  ProjectService& service = harness.create();
  EXPECT_FALSE(service.isReady());
  EXPECT_TRUE(service.projects().empty());
  int waiters = 0;
  // Two waiters, because the end of the read must resume each of them and not just the first.
  for (int i = 0; i < 2; ++i) {
    asio::co_spawn(
        harness.context(),
        [&]() -> asio::awaitable<void> {
          co_await service.ready();
          EXPECT_EQ(service.activeProject()->name, "Home");
          ++waiters;
        },
        asio::detached);
  }
  harness.run();
  // The detached handler drops exceptions, so a waiter that failed would go unnoticed without this
  // count.
  EXPECT_EQ(waiters, 2);
  EXPECT_FALSE(service.touched());
  EXPECT_EQ(service.deviceMacs(), (std::set<std::string, std::less<>>{MAC1, MAC2}));
  EXPECT_EQ(harness.saves(), 0u);
}

TEST(ProjectService, FirstStartWithoutFileIsReadyEmptyAndWritesNothing) {
  Harness harness(std::nullopt);
  ProjectService& service = harness.start();
  EXPECT_EQ(*service.data(), emptyProjectFile());
  EXPECT_TRUE(namesIn(harness.dataFolder()).empty());
}

TEST(ProjectService, ChangesBeforeTheReadEndedAreMadeAgainOnTheStoredData) {
  Harness harness;
  harness.access().openDelay = 5ms;
  ProjectService& service = harness.create();
  service.createProject("Cellar");
  // Creating "Cellar" made it active, so the room goes there. The changes must be made again in
  // the same order, or the room would land in the stored "p1".
  service.addRoom("Shelf");
  // Shown at once, on the empty value.
  ASSERT_EQ(service.projects().size(), 1u);
  EXPECT_EQ(active(service).rooms.size(), 1u);
  EXPECT_TRUE(service.touched());

  harness.run();
  // Two stored projects and the new one appended. "Cellar" is active, since the repeated change
  // comes after the stored choice of "p1".
  ASSERT_EQ(service.projects().size(), 3u);
  EXPECT_EQ(service.projects()[0]->name, "Home");
  EXPECT_EQ(active(service).name, "Cellar");
  EXPECT_EQ(active(service).rooms.at(0).name, "Shelf");
  // Nothing was saved over the stored projects before they had been read; then one save.
  EXPECT_EQ(harness.saves(), 1u);
  EXPECT_EQ(harness.stored(), toJson(*service.data()));
}

TEST(ProjectService, BrokenFileStartsEmptyIsSetAsideAndTheNextChangeWritesOnlyNewData) {
  // The array opened by [ is closed by }, so the text cannot be parsed as JSON at all.
  const std::string broken = R"({"projects": {"version": 1, "projects": [}})";
  Harness harness(broken);
  ProjectService& service = harness.start();
  EXPECT_TRUE(service.projects().empty());

  service.createProject("Home");
  harness.run();
  const std::string id = active(service).id;
  // Fixes the exact text: keys in sorted order, two blanks of indent and no newline at the end.
  // The id is generated, so it is put into the expected text in both places.
  EXPECT_EQ(readText(harness.file()),
            "{\n"
            "  \"projects\": {\n"
            "    \"activeProjectId\": \"" +
                id +
                "\",\n"
                "    \"projects\": [\n"
                "      {\n"
                "        \"assignments\": {},\n"
                "        \"categories\": [],\n"
                "        \"devices\": [],\n"
                "        \"id\": \"" +
                id +
                "\",\n"
                "        \"name\": \"Home\",\n"
                "        \"rooms\": []\n"
                "      }\n"
                "    ],\n"
                "    \"version\": 1\n"
                "  }\n"
                "}");
  const auto names = namesIn(harness.dataFolder());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(names[1].starts_with("projects.json.unreadable-")) << names[1];
  EXPECT_EQ(readText(harness.dataFolder() / names[1]), broken);
}

TEST(ProjectService, RepairedDataIsCopiedAsideOnceAtStartAndTheFileStaysUntilAChange) {
  // The second project has no id and is dropped by the loader.
  const std::string repaired =
      R"({"projects": {"version": 1, "activeProjectId": null, "projects": [)"
      R"({"id": "p1", "name": "Home"}, {"name": "Lost"}]}})";
  Harness harness(repaired);
  ProjectService& service = harness.start();
  harness.run();
  EXPECT_EQ(service.projects().size(), 1u);
  // The copy is kept at once, so that the start can name it; the file itself stays as it is.
  EXPECT_EQ(harness.access().copies, 1);
  EXPECT_EQ(readText(harness.dataFolder() / "projects.json"), repaired);

  // The stored active id is null, and renaming without an active project does nothing, so one is
  // selected first.
  service.selectProject("p1");
  service.renameProject("House");
  harness.run();
  EXPECT_EQ(harness.access().copies, 1);
  EXPECT_EQ(harness.stored(), toJson(*service.data()));
  const auto names = namesIn(harness.dataFolder());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(names[1].starts_with("projects.json.repaired-")) << names[1];
  EXPECT_EQ(readText(harness.dataFolder() / names[1]), repaired);
}

TEST(ProjectService, RefusedSaveLosesNothingAndTheNextSaveWritesEverything) {
  Harness harness;
  ProjectService& service = harness.start();
  harness.access().refuseSaves = 1;
  service.addRoom("Hall");
  harness.run();
  // The refused save is not tried again by itself: the loop has run out of work and nothing was
  // saved.
  EXPECT_EQ(harness.saves(), 0u);
  EXPECT_EQ(active(service).rooms.size(), 2u);  // kept in memory

  service.addCategory("Heat");
  harness.run();
  ASSERT_EQ(harness.saves(), 1u);
  const json stored = harness.stored();
  EXPECT_EQ(stored, toJson(*service.data()));
  // One stored room and "Hall": the save after "Heat" writes the whole document, so the refused
  // change goes along.
  EXPECT_EQ(stored.at("projects").at(0).at("rooms").size(), 2u);
  EXPECT_EQ(stored.at("projects").at(0).at("categories").size(), 2u);
}

TEST(ProjectService, EveryChangeOfABurstEndsInTheFileInOrder) {
  Harness harness;
  ProjectService& service = harness.start();
  // The first save takes longer than the second. If they ran side by side, the later one could end
  // first and the older name would then overwrite the newer.
  harness.access().saveDelays = {20ms, 10ms};
  for (const char* name : {"L", "La", "Lam", "Lamp"}) {
    service.assign(MAC2 + ":0", {.name = name});
    // Lets the first save start while the rest is being typed.
    harness.context().restart();
    // Runs what is ready and returns without waiting for the delays. restart() has to come first,
    // as a context that ran out of work would return at once.
    harness.context().poll();
  }
  harness.run();
  EXPECT_EQ(harness.stored().at("projects").at(0).at("assignments").at(MAC2 + ":0").at("name"),
            "Lamp");
}

}  // namespace
}  // namespace velmora::project
