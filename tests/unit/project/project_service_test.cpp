#include "core/project/project_service.hpp"

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../storage/store_test_support.hpp"
#include "core/project/project_json.hpp"

namespace velmora::project {
namespace {

namespace asio = boost::asio;
namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;
using storage::testing::namesIn;
using storage::testing::readText;
using storage::testing::RecordingStoreAccess;
using storage::testing::TemporaryFolder;
using storage::testing::writeText;

const std::string MAC1 = "AABBCCDDEE01";
const std::string MAC2 = "AABBCCDDEE02";

// Two projects; "p1" is active and holds two devices, a room, a category and assignments of
// every kind, "p2" holds nothing.
const std::string STORED = R"({"projects": {"version": 1, "activeProjectId": "p1", "projects": [
  {"id": "p1", "name": "Home",
   "rooms": [{"id": "r1", "name": "Kitchen"}], "categories": [{"id": "c1", "name": "Light"}],
   "devices": [
     {"mac": "AABBCCDDEE01", "ip": "192.168.1.10", "generation": 2, "model": "SNSW-102P16EU",
      "vendorId": "other", "name": "Plug", "authEnabled": false, "firmware": "1.0",
      "channelIds": [0, 1]},
     {"mac": "AABBCCDDEE02", "ip": "192.168.1.11", "generation": 1, "model": "SHPLG-S",
      "vendorId": "shelly", "name": null, "authEnabled": false, "firmware": null,
      "channelIds": [0]}],
   "assignments": {
     "AABBCCDDEE01": {"name": "Whole", "categoryId": null, "roomId": null},
     "AABBCCDDEE01:0": {"name": "", "categoryId": null, "roomId": "r1"},
     "AABBCCDDEE01:1": {"name": "Lamp", "categoryId": "c1", "roomId": "r1"},
     "AABBCCDDEE02:0": {"name": "Other", "categoryId": null, "roomId": "r1"},
     "AABBCCDDEE03:0": {"name": " ", "categoryId": null, "roomId": null}}},
  {"id": "p2", "name": "Garage", "rooms": [], "categories": [], "devices": [], "assignments": {}}
]}})";

device::DiscoveredDevice discovered(const std::string& mac,
                                    const std::string& ip = "192.168.1.10") {
  return {.ip = ip,
          .generation = 2,
          .model = "SNSW-102P16EU",
          .mac = mac,
          .name = "Plug",
          .authEnabled = false,
          .firmware = "1.0"};
}

// A data folder, the loop, the storage and the project service, started on a given file.
class Harness {
 public:
  explicit Harness(const std::optional<std::string>& storedText = STORED) {
    fs::create_directories(dataFolder());
    if (storedText) writeText(file(), *storedText);
  }

  fs::path dataFolder() const { return m_folder.path() / "data"; }
  fs::path file() const { return dataFolder() / "projects.json"; }

  // Creates the service without letting its read run yet.
  ProjectService& create() {
    m_projects = std::make_unique<ProjectService>(m_context.get_executor(), m_storage);
    return *m_projects;
  }
  ProjectService& start() {
    create();
    run();
    EXPECT_TRUE(m_projects->isReady());
    return *m_projects;
  }

  void run() {
    m_context.restart();
    m_context.run();
  }

  // The project data as it stands in the file.
  json stored() const { return json::parse(readText(file())).at("projects"); }
  std::size_t saves() const { return m_access->saved.size(); }

  RecordingStoreAccess& access() { return *m_access; }
  asio::io_context& context() { return m_context; }

 private:
  TemporaryFolder m_folder;
  asio::io_context m_context;
  std::shared_ptr<RecordingStoreAccess> m_access = std::make_shared<RecordingStoreAccess>();
  storage::StorageService m_storage{m_context.get_executor(), dataFolder(), m_access};
  std::unique_ptr<ProjectService> m_projects;
};

const Project& active(const ProjectService& service) {
  const auto project = service.activeProject();
  if (!project) throw std::runtime_error("no active project");
  return *project;
}

struct RuleCase {
  const char* what;
  std::function<void(ProjectService&)> arrange;  // its saves are not counted
  std::function<void(ProjectService&)> act;
  bool saves;
  std::function<void(const ProjectService&)> check;
};

const auto NOTHING = [](ProjectService&) {};
const auto NO_ACTIVE = [](ProjectService& s) { s.selectProject(std::nullopt); };

const RuleCase RULES[] = {
    {"create trims, appends and activates", NOTHING,
     [](ProjectService& s) { s.createProject("  Home  "); }, true,
     [](const ProjectService& s) {
       ASSERT_EQ(s.projects().size(), 3u);
       EXPECT_EQ(s.projects()[2]->name, "Home");
       EXPECT_EQ(s.activeProjectId(), s.projects()[2]->id);
       EXPECT_NE(s.projects()[2]->id, "p1");  // the same name, a new id
       EXPECT_TRUE(s.devices().empty());
     }},
    {"create with blanks only", NOTHING, [](ProjectService& s) { s.createProject(" \t\u00a0 "); },
     false, [](const ProjectService& s) { EXPECT_EQ(s.projects().size(), 2u); }},
    {"select null", NOTHING, NO_ACTIVE, true,
     [](const ProjectService& s) {
       EXPECT_EQ(s.activeProject(), nullptr);
       EXPECT_TRUE(s.devices().empty());
       EXPECT_TRUE(s.deviceMacs().empty());
     }},
    {"select unknown id", NOTHING, [](ProjectService& s) { s.selectProject("nope"); }, true,
     [](const ProjectService& s) { EXPECT_EQ(s.activeProjectId(), std::nullopt); }},
    {"select another", NOTHING, [](ProjectService& s) { s.selectProject("p2"); }, true,
     [](const ProjectService& s) { EXPECT_EQ(active(s).name, "Garage"); }},
    {"rename trims", NOTHING, [](ProjectService& s) { s.renameProject(" Flat "); }, true,
     [](const ProjectService& s) { EXPECT_EQ(active(s).name, "Flat"); }},
    {"rename blank", NOTHING, [](ProjectService& s) { s.renameProject("  "); }, false,
     [](const ProjectService& s) { EXPECT_EQ(active(s).name, "Home"); }},
    {"delete active", NOTHING, [](ProjectService& s) { s.deleteProject("p1"); }, true,
     [](const ProjectService& s) {
       ASSERT_EQ(s.projects().size(), 1u);
       EXPECT_EQ(s.activeProjectId(), std::nullopt);
     }},
    {"delete another keeps the active one", NOTHING,
     [](ProjectService& s) { s.deleteProject("p2"); }, true,
     [](const ProjectService& s) {
       EXPECT_EQ(s.projects().size(), 1u);
       EXPECT_EQ(s.activeProjectId(), "p1");
     }},
    {"delete unknown still saves", NOTHING, [](ProjectService& s) { s.deleteProject("x"); }, true,
     [](const ProjectService& s) { EXPECT_EQ(s.projects().size(), 2u); }},
    {"add known device replaces it in place", NOTHING,
     [](ProjectService& s) { s.addDevice(discovered(MAC1, "192.168.1.99"), {0}); }, true,
     [](const ProjectService& s) {
       ASSERT_EQ(s.devices().size(), 2u);
       EXPECT_EQ(s.devices()[0].ip, "192.168.1.99");
       EXPECT_EQ(s.devices()[0].vendorId, "shelly");
       EXPECT_EQ(s.devices()[0].channelIds, std::vector<int>{0});
       EXPECT_EQ(active(s).assignments.size(), 5u);
     }},
    {"add new device appends", NOTHING,
     [](ProjectService& s) {
       s.addDevice(discovered("AABBCCDDEE09"), {0, 1});
     },
     true,
     [](const ProjectService& s) {
       ASSERT_EQ(s.devices().size(), 3u);
       EXPECT_EQ(s.devices()[2].mac, "AABBCCDDEE09");
       EXPECT_TRUE(s.deviceMacs().contains("AABBCCDDEE09"));
     }},
    {"sync of a device not in the project", NOTHING,
     [](ProjectService& s) { s.syncDevice(discovered("AABBCCDDEE09", "10.0.0.1"), {{0}}); }, false,
     [](const ProjectService& s) { EXPECT_EQ(s.devices().size(), 2u); }},
    {"sync without change", NOTHING,
     [](ProjectService& s) {
       s.syncDevice(discovered(MAC1), std::vector<int>{0, 1});
     },
     false, [](const ProjectService& s) { EXPECT_EQ(s.devices()[0].vendorId, "other"); }},
    {"sync with no channel list keeps the saved ones", NOTHING,
     [](ProjectService& s) { s.syncDevice(discovered(MAC1, "192.168.1.50"), std::nullopt); }, true,
     [](const ProjectService& s) {
       EXPECT_EQ(s.devices()[0].ip, "192.168.1.50");
       EXPECT_EQ(s.devices()[0].channelIds, (std::vector<int>{0, 1}));
       EXPECT_EQ(s.devices()[0].vendorId, "other");
     }},
    {"sync with reordered channels", NOTHING,
     [](ProjectService& s) {
       s.syncDevice(discovered(MAC1), std::vector<int>{1, 0});
     },
     true,
     [](const ProjectService& s) {
       EXPECT_EQ(s.devices()[0].channelIds, (std::vector<int>{1, 0}));
     }},
    {"remove device and its assignments", NOTHING, [](ProjectService& s) { s.removeDevice(MAC1); },
     true,
     [](const ProjectService& s) {
       ASSERT_EQ(s.devices().size(), 1u);
       EXPECT_EQ(s.deviceMacs(), (std::set<std::string, std::less<>>{MAC2}));
       EXPECT_EQ(s.assignmentFor(MAC1), std::nullopt);
       EXPECT_EQ(s.assignmentFor(MAC1 + ":0"), std::nullopt);
       EXPECT_EQ(s.assignmentFor(MAC1 + ":1"), std::nullopt);
       EXPECT_EQ(active(s).assignments.size(), 2u);
     }},
    {"remove unknown device still saves", NOTHING,
     [](ProjectService& s) { s.removeDevice("AABBCCDDEE0"); }, true,
     [](const ProjectService& s) { EXPECT_EQ(active(s).assignments.size(), 5u); }},
    {"add room trims and accepts a taken name", NOTHING,
     [](ProjectService& s) { s.addRoom(" Kitchen "); }, true,
     [](const ProjectService& s) {
       ASSERT_EQ(active(s).rooms.size(), 2u);
       EXPECT_EQ(active(s).rooms[1].name, "Kitchen");
       EXPECT_NE(active(s).rooms[1].id, "r1");
     }},
    {"add blank category", NOTHING, [](ProjectService& s) { s.addCategory(" "); }, false,
     [](const ProjectService& s) { EXPECT_EQ(active(s).categories.size(), 1u); }},
    {"remove room clears references and drops what is empty", NOTHING,
     [](ProjectService& s) { s.removeRoom("r1"); }, true,
     [](const ProjectService& s) {
       EXPECT_TRUE(active(s).rooms.empty());
       EXPECT_EQ(s.assignmentFor(MAC1 + ":0"), std::nullopt);  // it named the room alone
       EXPECT_EQ(s.assignmentFor(MAC1 + ":1"), (Assignment{"Lamp", "c1", std::nullopt}));
       EXPECT_EQ(s.assignmentFor(MAC2 + ":0"), (Assignment{"Other", std::nullopt, std::nullopt}));
       EXPECT_EQ(s.assignmentFor("AABBCCDDEE03:0"), std::nullopt);  // empty before
       EXPECT_EQ(active(s).assignments.size(), 3u);
     }},
    {"remove unknown category still drops empty assignments", NOTHING,
     [](ProjectService& s) { s.removeCategory("zz"); }, true,
     [](const ProjectService& s) {
       EXPECT_EQ(active(s).categories.size(), 1u);
       EXPECT_EQ(active(s).assignments.size(), 4u);
     }},
    {"empty name keeps an assignment with a room", NOTHING,
     [](ProjectService& s) { s.assign(MAC1 + ":0", {.name = ""}); }, true,
     [](const ProjectService& s) {
       EXPECT_EQ(s.assignmentFor(MAC1 + ":0"), (Assignment{"", std::nullopt, "r1"}));
     }},
    {"clearing the only room removes the assignment", NOTHING,
     [](ProjectService& s) { s.assign(MAC1 + ":0", {.roomId = std::optional<std::string>{}}); },
     true, [](const ProjectService& s) { EXPECT_EQ(s.assignmentFor(MAC1 + ":0"), std::nullopt); }},
    {"name is stored as typed", NOTHING,
     [](ProjectService& s) { s.assign(MAC2 + ":1", {.name = "  Lamp "}); }, true,
     [](const ProjectService& s) {
       EXPECT_EQ(s.assignmentFor(MAC2 + ":1"), (Assignment{"  Lamp ", std::nullopt, std::nullopt}));
     }},
    {"no active project: rename", NO_ACTIVE, [](ProjectService& s) { s.renameProject("X"); }, false,
     [](const ProjectService& s) { EXPECT_EQ(s.projects()[0]->name, "Home"); }},
    {"no active project: add room", NO_ACTIVE, [](ProjectService& s) { s.addRoom("Hall"); }, false,
     [](const ProjectService& s) { EXPECT_EQ(s.projects()[0]->rooms.size(), 1u); }},
    {"no active project: assign", NO_ACTIVE,
     [](ProjectService& s) { s.assign(MAC1, {.name = "X"}); }, false,
     [](const ProjectService& s) { EXPECT_EQ(s.assignmentFor(MAC1), std::nullopt); }},
    {"no active project: remove device", NO_ACTIVE, [](ProjectService& s) { s.removeDevice(MAC1); },
     false, [](const ProjectService& s) { EXPECT_EQ(s.projects()[0]->devices.size(), 2u); }},
    {"no active project: add and sync device", NO_ACTIVE,
     [](ProjectService& s) {
       s.addDevice(discovered("AABBCCDDEE09"), {0});
       s.syncDevice(discovered(MAC1, "10.0.0.1"), std::nullopt);
     },
     false, [](const ProjectService& s) { EXPECT_EQ(s.projects()[0]->devices.size(), 2u); }},
};

TEST(ProjectService, EachRuleChangesKeepsAndSavesAsItShould) {
  for (const RuleCase& rule : RULES) {
    SCOPED_TRACE(rule.what);
    Harness harness;
    ProjectService& service = harness.start();
    rule.arrange(service);
    harness.run();
    const std::size_t savesBefore = harness.saves();
    const ProjectService::Value before = service.data();

    rule.act(service);
    EXPECT_EQ(service.touched(), rule.saves || savesBefore > 0);
    harness.run();
    rule.check(service);
    EXPECT_EQ(harness.saves(), savesBefore + (rule.saves ? 1 : 0));
    if (rule.saves) {
      EXPECT_EQ(harness.stored(), toJson(*service.data()));
    } else {
      EXPECT_EQ(service.data(), before);
    }
  }
}

TEST(ProjectService, ChangeMakesNewRecordsOnItsPathAndSharesTheRest) {
  Harness harness;
  ProjectService& service = harness.start();
  const ProjectService::Value before = service.data();
  std::vector<ProjectService::Value> published;
  const loop::Subscription subscription = service.subscribe(
      [&published](const ProjectService::Value& value) { published.push_back(value); });

  service.addRoom("Hall");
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
  service.addRoom("Shelf");
  // Shown at once, on the empty value.
  ASSERT_EQ(service.projects().size(), 1u);
  EXPECT_EQ(active(service).rooms.size(), 1u);
  EXPECT_TRUE(service.touched());

  harness.run();
  ASSERT_EQ(service.projects().size(), 3u);
  EXPECT_EQ(service.projects()[0]->name, "Home");
  EXPECT_EQ(active(service).name, "Cellar");
  EXPECT_EQ(active(service).rooms.at(0).name, "Shelf");
  // Nothing was saved over the stored projects before they had been read; then one save.
  EXPECT_EQ(harness.saves(), 1u);
  EXPECT_EQ(harness.stored(), toJson(*service.data()));
}

TEST(ProjectService, BrokenFileStartsEmptyIsSetAsideAndTheNextChangeWritesOnlyNewData) {
  const std::string broken = R"({"projects": {"version": 1, "projects": [}})";
  Harness harness(broken);
  ProjectService& service = harness.start();
  EXPECT_TRUE(service.projects().empty());

  service.createProject("Home");
  harness.run();
  const std::string id = active(service).id;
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

TEST(ProjectService, RepairedDataIsCopiedAsideOnceBeforeTheFirstSave) {
  // The second project has no id and is dropped by the loader.
  const std::string repaired =
      R"({"projects": {"version": 1, "activeProjectId": null, "projects": [)"
      R"({"id": "p1", "name": "Home"}, {"name": "Lost"}]}})";
  Harness harness(repaired);
  ProjectService& service = harness.start();
  EXPECT_EQ(service.projects().size(), 1u);
  EXPECT_TRUE(namesIn(harness.dataFolder()).size() == 1u);  // reading keeps the file as it is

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
  EXPECT_EQ(harness.saves(), 0u);
  EXPECT_EQ(active(service).rooms.size(), 2u);  // kept in memory

  service.addCategory("Heat");
  harness.run();
  ASSERT_EQ(harness.saves(), 1u);
  const json stored = harness.stored();
  EXPECT_EQ(stored, toJson(*service.data()));
  EXPECT_EQ(stored.at("projects").at(0).at("rooms").size(), 2u);
  EXPECT_EQ(stored.at("projects").at(0).at("categories").size(), 2u);
}

TEST(ProjectService, EveryChangeOfABurstEndsInTheFileInOrder) {
  Harness harness;
  ProjectService& service = harness.start();
  harness.access().saveDelays = {20ms, 10ms};
  for (const char* name : {"L", "La", "Lam", "Lamp"}) {
    service.assign(MAC2 + ":0", {.name = name});
    // Lets the first save start while the rest is being typed.
    harness.context().restart();
    harness.context().poll();
  }
  harness.run();
  EXPECT_EQ(harness.stored().at("projects").at(0).at("assignments").at(MAC2 + ":0").at("name"),
            "Lamp");
}

}  // namespace
}  // namespace velmora::project
