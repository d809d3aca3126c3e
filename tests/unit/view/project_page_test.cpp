#include "core/view/project/project_page.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../device/fake_device_http.hpp"
#include "core/view/field_limits.hpp"
#include "../project/project_service_harness.hpp"
#include "core/device/device_control.hpp"
#include "core/i18n/i18n_service.hpp"
#include "core/storage/storage_service.hpp"
#include "core/auth/basic_authorization.hpp"
#include "../loop/manual_clock.hpp"
#include "fake_keyring.hpp"

namespace velmora::view {
namespace {

using bridge::CommandAnswer;
using bridge::CommandOutcome;
using bridge::CommandRefusal;
using bridge::CommandTable;
using device::test::FakeDeviceHttp;
using device::test::FakeRequest;
using device::test::FakeResponse;
using nlohmann::json;
namespace test = device::test;
using FakeKeyring = ::velmora::view::test::FakeKeyring;

const std::string MAC_A = "AABBCCDDEE0A";
const std::string MAC_B = "AABBCCDDEE0B";
const std::string MAC_C = "AABBCCDDEE0C";

// "p1" is active with three devices (A with two channels, B and C with one), the rooms Küche
// and Bad and the category Licht; "p2" holds device A again.
const std::string STORED = R"({"projects": {"version": 1, "activeProjectId": "p1", "projects": [
  {"id": "p1", "name": "Home",
   "rooms": [{"id": "r1", "name": "Küche"}, {"id": "r2", "name": "Bad"}],
   "categories": [{"id": "c1", "name": "Licht"}],
   "devices": [
     {"mac": "AABBCCDDEE0A", "ip": "10.0.0.1", "generation": 1, "model": "SHSW-25",
      "name": "Hall", "channelIds": [0, 1]},
     {"mac": "AABBCCDDEE0B", "ip": "10.0.0.2", "generation": 1, "model": "SHPLG-S",
      "channelIds": [0]},
     {"mac": "AABBCCDDEE0C", "ip": "10.0.0.3", "generation": 1, "model": "SHSW-1",
      "channelIds": [0]}],
   "assignments": {
     "AABBCCDDEE0A:1": {"name": "Lamp", "categoryId": "c1", "roomId": "r2"},
     "AABBCCDDEE0B:0": {"name": "", "categoryId": null, "roomId": "r2"}}},
  {"id": "p2", "name": "Garage", "rooms": [], "categories": [],
   "devices": [{"mac": "AABBCCDDEE0A", "ip": "10.0.0.1", "generation": 1, "model": "SHSW-25",
                "channelIds": [0, 1]}],
   "assignments": {}}
]}})";

json relays(std::initializer_list<bool> states) {
  auto list = json::array();
  for (const bool on : states) list.push_back({{"ison", on}});
  return {{"relays", list}};
}

device::DiscoveredDevice device(const std::string& ip, const std::string& mac) {
  device::DiscoveredDevice found;
  found.ip = ip;
  found.model = "SHSW-1";
  found.mac = mac;
  return found;
}

// A name field as the state gives it, with its limit and no error.
json nameField(const std::string& value, int seq) {
  return {{"value", value}, {"seq", seq}, {"maxLength", MAX_NAME_LENGTH}, {"error", ""}};
}

class ProjectPageTest : public ::testing::Test {
 protected:
  explicit ProjectPageTest(const std::optional<std::string>& stored = STORED) : harness(stored) {
    http->respond = [this](const FakeRequest& request) { return answer(request); };
    statuses["10.0.0.1"] = relays({true, false});
    statuses["10.0.0.2"] = relays({false});
    statuses["10.0.0.3"] = relays({true});
  }

  FakeResponse answer(const FakeRequest& request) {
    const auto found = statuses.find(request.host);
    if (found == statuses.end()) return test::noReply(http::HttpErrorCode::TimedOut);
    if (const auto password = passwords.find(request.host); password != passwords.end()) {
      if (request.authorization != auth::basicAuthorization("admin", password->second)) {
        return test::reply(401);
      }
    }
    if (request.target == "/status") return test::reply(found->second.dump());
    return test::reply(200, "{}");
  }

  // Starts the project service on the stored file, then the page, and lets both settle.
  ProjectPage& open(i18n::Language language = i18n::Language::En) {
    languages.apply(language);
    projects = &harness.start();
    page = std::make_unique<ProjectPage>(harness.context().get_executor(),
                                         ProjectPageServices{store, *projects, languages, signIn, announcer, clock},
                                         [this] { ++changes; });
    run();
    return *page;
  }

  void run() { harness.run(); }

  std::size_t statusReads() const {
    std::size_t count = 0;
    for (const auto& request : http->requests) count += request.target == "/status" ? 1 : 0;
    return count;
  }

  std::vector<std::string> rowIds() const {
    std::vector<std::string> ids;
    for (const auto& row : page->rows()) ids.push_back(row.id);
    return ids;
  }

  // Each group as its title followed by its rows' labels.
  std::vector<std::string> groupOutline() const {
    std::vector<std::string> lines;
    for (const auto& group : page->groups()) {
      std::string line = "[" + group.title + "]";
      for (const auto& item : group.items) line += " " + item.row.label;
      lines.push_back(line);
    }
    return lines;
  }

  // The state of the row with this id, as the page gets it; null when no row has it.
  json rowState(const std::string& id) const {
    const json state = page->state();
    for (const auto& group : state["groups"]) {
      for (const auto& row : group["rows"]) {
        if (row["id"] == id) return row;
      }
    }
    return nullptr;
  }

  CommandOutcome command(const std::string& name, const json& args) {
    CommandTable table;
    page->registerCommands(table);
    std::optional<CommandOutcome> outcome;
    table.dispatch(name, args, [&](CommandOutcome o) { outcome = std::move(o); });
    run();
    return outcome.value();
  }

  project::testing::Harness harness;
  std::shared_ptr<FakeDeviceHttp> http = std::make_shared<FakeDeviceHttp>();
  std::map<std::string, json> statuses;
  // The first-generation devices, by address, that ask for a password (user "admin").
  std::map<std::string, std::string> passwords;
  device::DeviceControl control{http};
  std::shared_ptr<FakeKeyring> keyring = std::make_shared<FakeKeyring>();
  // A short limit, so that a locked keyring holds a test up for a second only.
  auth::CredentialService credentials{keyring, std::chrono::milliseconds(1000)};
  device::DeviceStateStore store{control, credentials.memory()};
  SignInForms signIn{credentials, store};
  Announcer announcer;
  loop::testing::ManualClock clock;
  std::vector<std::string> noTags;
  // The language is set by each test; nothing of it is stored.
  storage::StorageService noStorage{harness.context().get_executor(), std::nullopt};
  i18n::I18nService languages{harness.context().get_executor(), noStorage, noTags};
  project::ProjectService* projects = nullptr;
  std::unique_ptr<ProjectPage> page;
  int changes = 0;
};

TEST_F(ProjectPageTest, ReadsEachDeviceOnceWhenFirstSeenAndAgainOnRefresh) {
  open();
  EXPECT_EQ(statusReads(), 3u) << "one read per stored device after start";
  EXPECT_EQ(page->requested(), (std::set<std::string, std::less<>>{MAC_A, MAC_B, MAC_C}));
  EXPECT_EQ(page->rows()[0].row.on, true);

  page->refreshAll();
  run();
  EXPECT_EQ(statusReads(), 6u);

  // A project shown before, or one whose devices were seen in another, reads nothing again.
  page->selectProject("p2");
  page->selectProject("p1");
  run();
  EXPECT_EQ(statusReads(), 6u);

  // Removing a device through the page lets it be read again when it comes back.
  const auto cId = rowIds().back();
  page->requestRemove(cId);
  clock.advance(CONFIRM_GUARD);
  page->requestRemove(cId);
  EXPECT_FALSE(page->requested().contains(MAC_C));
  projects->addDevice(device("10.0.0.3", MAC_C), {0});
  run();
  EXPECT_EQ(statusReads(), 7u);
  EXPECT_TRUE(page->requested().contains(MAC_C));
}

TEST_F(ProjectPageTest, ARefreshBringsTheSavedDeviceUpToDate) {
  statuses["10.0.0.1"] = relays({true, false, true});
  open();
  EXPECT_EQ(projects->devices()[0].channelIds, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(harness.stored()["projects"][0]["devices"][0]["channelIds"], json({0, 1, 2}));

  // A failed read keeps the saved channels, whose rows then show no state.
  statuses.erase("10.0.0.2");
  page->retry(rowIds()[3]);
  run();
  EXPECT_EQ(projects->devices()[1].channelIds, std::vector<int>{0});
  const auto row = page->rows()[3].row;
  EXPECT_EQ(row.on, std::nullopt);
  EXPECT_FALSE(row.errorText.empty());
}

TEST_F(ProjectPageTest, ADeviceSavedWithoutItsPasswordFlagSignsInWithItsRememberedPassword) {
  // B and C were saved before they got a password; B's is remembered, C's is not.
  passwords["10.0.0.2"] = "kettle";
  passwords["10.0.0.3"] = "toaster";
  keyring->put(MAC_B, auth::Credentials{"admin", "kettle"});
  open();
  EXPECT_EQ(store.stateFor(MAC_B).error, std::nullopt);
  EXPECT_EQ(store.stateFor(MAC_B).status, (device::DeviceStatus{{{0, false}}, {}}));
  EXPECT_TRUE(store.stateFor(MAC_C).locked);
  const auto saved = harness.stored()["projects"][0]["devices"];
  EXPECT_EQ(saved[0]["authEnabled"], false);
  EXPECT_EQ(saved[1]["authEnabled"], true);
  EXPECT_EQ(saved[2]["authEnabled"], true) << "a device that asks is protected, known or not";

  // Signing in to C reads it with the password typed.
  const auto cRow = rowIds().back();
  EXPECT_TRUE(std::holds_alternative<CommandAnswer>(command(
      "project.signIn",
      {{"row", cRow}, {"user", "admin"}, {"password", "toaster"}, {"remember", true}})));
  EXPECT_EQ(store.stateFor(MAC_C).error, std::nullopt);
  EXPECT_EQ(keyring->entry(MAC_C),
            (auth::Credentials{"admin", "toaster", auth::AuthScheme::Basic}));
}

TEST_F(ProjectPageTest, ForgettingAPasswordRemovesItFromTheKeyringBeforeTheDeviceIsReadAgain) {
  passwords["10.0.0.2"] = "kettle";
  // Keyring calls arrive on the keyring's thread, device requests on the loop.
  std::mutex eventsMutex;
  std::vector<std::string> events;
  const auto log = [&](std::string event) {
    const std::lock_guard lock(eventsMutex);
    events.push_back(std::move(event));
  };
  keyring->observe = [&](std::string_view call, std::string_view) {
    log("keyring " + std::string(call));
  };
  http->respond = [&](const FakeRequest& request) {
    log("read " + request.host);
    return answer(request);
  };
  // The keyring is locked at start, so B's lookup runs out of time and is made again later.
  keyring->holdLookups();
  open();
  keyring->answerLookups();
  ASSERT_TRUE(store.stateFor(MAC_B).locked);
  const auto bRow = "1/" + MAC_B + ":0";
  command("project.signIn",
          {{"row", bRow}, {"user", "admin"}, {"password", "kettle"}, {"remember", true}});
  ASSERT_EQ(store.stateFor(MAC_B).error, std::nullopt);
  ASSERT_TRUE(keyring->entry(MAC_B));

  events.clear();
  EXPECT_TRUE(
      std::holds_alternative<CommandAnswer>(command("project.forgetPassword", {{"row", bRow}})));
  // The read that follows looks the password up again and finds it nowhere.
  EXPECT_EQ(events, (std::vector<std::string>{"keyring remove", "keyring lookup"}));
  EXPECT_EQ(keyring->entry(MAC_B), std::nullopt);
  EXPECT_TRUE(store.stateFor(MAC_B).locked);
  EXPECT_EQ(rowState(bRow)["signIn"]["offer"]["text"], "Sign in");
}

TEST_F(ProjectPageTest, TheSignInLineSitsOnTheFirstRowShownOfItsDevice) {
  passwords["10.0.0.1"] = "kettle";
  open();
  ASSERT_TRUE(store.stateFor(MAC_A).locked);
  const auto a0 = "1/" + MAC_A + ":0";
  const auto a1 = "1/" + MAC_A + ":1";
  struct Case {
    project::GroupMode mode;
    std::string withSignIn;
    std::string without;
  };
  // By room, channel 1 (in Bad) comes before channel 0 (no room); by category, channel 1 (Licht)
  // before channel 0 (no category); ungrouped, the device's order holds.
  const Case cases[] = {{project::GroupMode::Room, a1, a0},
                        {project::GroupMode::Category, a1, a0},
                        {project::GroupMode::None, a0, a1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(project::groupModeText(c.mode));
    page->setGroupMode(c.mode);
    EXPECT_EQ(rowState(c.withSignIn)["signIn"]["offer"]["text"], "Sign in");
    EXPECT_EQ(rowState(c.without)["signIn"], nullptr);
  }
}

TEST_F(ProjectPageTest, ConfirmationsFollowTheirOwnClearingRules) {
  open();
  const auto ids = rowIds();  // A:0, A:1, B:0, C:0
  ASSERT_EQ(ids.size(), 4u);

  page->requestRemove(ids[0]);
  EXPECT_EQ(page->pendingRemove(), MAC_A);
  page->requestRemove(ids[2]);
  EXPECT_EQ(page->pendingRemove(), MAC_B) << "another device takes the mark";
  page->requestRemove(ids[0]);
  EXPECT_EQ(projects->devices().size(), 3u) << "the first click after another device only marks";
  page->requestDelete("p2");
  EXPECT_EQ(page->pendingDelete(), "p2");
  page->requestDelete("p1");
  EXPECT_EQ(page->pendingDelete(), "p1");

  // Creating a project changes the active project but keeps both marks.
  page->setNewProjectName("Shed", 1);
  page->createProject();
  EXPECT_EQ(page->pendingDelete(), "p1");
  EXPECT_EQ(page->pendingRemove(), MAC_A);
  page->requestDelete("no such project");
  EXPECT_EQ(page->pendingDelete(), "p1");

  // Choosing a project clears both.
  page->selectProject("p1");
  EXPECT_EQ(page->pendingDelete(), std::nullopt);
  EXPECT_EQ(page->pendingRemove(), std::nullopt);

  // Either row of a device removes the whole device after the second click.
  page->requestRemove(ids[1]);
  EXPECT_EQ(page->state()["groups"][0]["rows"][0]["editor"]["remove"]["text"], "Really delete?")
      << "every row of the marked device asks";
  clock.advance(CONFIRM_GUARD);
  page->requestRemove(ids[0]);
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"1/" + MAC_B + ":0", "1/" + MAC_C + ":0"}));
  EXPECT_EQ(page->pendingRemove(), std::nullopt);
  run();
  const auto stored = harness.stored()["projects"][0];
  EXPECT_EQ(stored["devices"].size(), 2u);
  EXPECT_FALSE(stored["assignments"].contains(MAC_A + ":1"));

  page->requestDelete("p1");
  clock.advance(CONFIRM_GUARD);
  page->requestDelete("p1");
  EXPECT_EQ(projects->projects().size(), 2u);
  EXPECT_EQ(projects->activeProjectId(), std::nullopt);
}

// The three removals, each clicked as a double-click would: the second click, 120 ms after the
// first, never confirms (a chip is removed at the first click, and the click that lands on the
// chip that moved under the pointer removes nothing). A click after the guard removes; Undo puts
// back exactly what the file held, and both are said in the live region.
TEST_F(ProjectPageTest, TheClicksOwnTimesTellADoubleClickHoweverLateTheyArrive) {
  struct Case {
    const char* name;
    std::optional<PageTime> first;
    std::optional<PageTime> second;
    std::chrono::milliseconds arrivedApart;
    bool deleted;
  };
  const Case cases[] = {
      {"clicked 120 ms apart, arrived 900 ms apart: a double-click", 5000, 5120,
       std::chrono::milliseconds(900), false},
      {"clicked 700 ms apart, arrived at once: two decisions", 5000, 5700,
       std::chrono::milliseconds(0), true},
      {"the page was loaded again in between: its clock started anew", 5000, 40,
       std::chrono::milliseconds(900), true},
      {"without the page's times, arrival decides", std::nullopt, std::nullopt,
       std::chrono::milliseconds(120), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    projects->selectProject("p1");
    run();
    const auto hasHome = [this] {
      const auto& list = projects->data()->projects;
      return std::any_of(list.begin(), list.end(), [](const auto& p) { return p->id == "p1"; });
    };
    ASSERT_TRUE(hasHome());
    page->requestDelete("p1", c.first);
    clock.advance(c.arrivedApart);
    page->requestDelete("p1", c.second);
    run();
    EXPECT_EQ(hasHome(), !c.deleted);
    // The next case starts from the same projects.
    page->undo();
    clock.advance(CONFIRM_GUARD);
    run();
  }
}

TEST_F(ProjectPageTest, DoubleClicksNeverRemoveAndUndoRestoresTheFileExactly) {
  struct Case {
    std::string name;
    // Clicks the button under the pointer the n-th time (from 0).
    std::function<void(ProjectPage&, int click)> click;
    bool armsFirst;
    // True while what the case removes is in the project data.
    std::function<bool(const project::ProjectFile&)> present;
    std::string notice;
  };
  const auto hasDevice = [](const project::ProjectFile& file, const std::string& mac) {
    for (const auto& device : file.projects[0]->devices) {
      if (device.mac == mac) return true;
    }
    return false;
  };
  const Case cases[] = {
      {"delete project", [](ProjectPage& p, int) { p.requestDelete("p1"); }, true,
       [](const project::ProjectFile& file) {
         return file.projects.size() == 2 && file.activeProjectId == "p1";
       },
       "Project “Home” deleted."},
      {"remove device", [](ProjectPage& p, int) { p.requestRemove("1/" + MAC_A + ":1"); }, true,
       [&](const project::ProjectFile& file) { return hasDevice(file, MAC_A); },
       "Hall removed from the project."},
      // "Bad" holds two assignments; the second click lands on "Küche".
      {"remove room chip",
       [](ProjectPage& p, int click) { p.removeRoom(click == 0 ? "r2" : "r1"); }, false,
       [](const project::ProjectFile& file) { return file.projects[0]->rooms.size() == 2; },
       "Room “Bad” removed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    // A save of the data as it stands, to compare the file with after the undo.
    projects->selectProject("p1");
    run();
    const json fileBefore = harness.stored();
    const auto dataBefore = *projects->data();

    c.click(*page, 0);
    clock.advance(std::chrono::milliseconds(120));
    c.click(*page, 1);
    if (c.armsFirst) {
      EXPECT_TRUE(c.present(*projects->data())) << "a double-click only arms";
      clock.advance(CONFIRM_GUARD);
      c.click(*page, 2);
    } else {
      EXPECT_EQ(projects->data()->projects[0]->rooms,
                (std::vector<project::Label>{{"r1", "Küche"}}))
          << "the chip under the second click stays";
    }
    run();
    EXPECT_FALSE(c.present(*projects->data()));
    EXPECT_NE(harness.stored(), fileBefore);
    EXPECT_EQ(page->state()["undo"], (json{{"text", c.notice}, {"undoText", "Undo"}}));
    EXPECT_EQ(announcer.text(), c.notice);

    // Within the undo time, counted from the removal (for a chip, the first click).
    clock.advance(UNDO_TIME - std::chrono::milliseconds(200));
    command("project.undo", json::object());
    EXPECT_EQ(*projects->data(), dataBefore);
    EXPECT_EQ(harness.stored(), fileBefore);
    EXPECT_EQ(page->state()["undo"], nullptr);
    EXPECT_EQ(announcer.text(), "Undone: " + c.notice);
    page.reset();
    harness.run();
    // The next case starts from the stored file again.
    project::testing::writeText(harness.file(), STORED);
  }
}

TEST_F(ProjectPageTest, TheUndoOfferEndsAfterItsTimeAndANewRemovalTakesItsPlace) {
  open(i18n::Language::De);
  page->removeRoom("r1");
  clock.advance(CONFIRM_GUARD);
  page->removeRoom("r2");
  EXPECT_EQ(page->state()["undo"]["text"], "Raum „Bad“ entfernt.");
  EXPECT_EQ(page->state()["undo"]["undoText"], "Rückgängig");

  const int changesBefore = changes;
  clock.advance(UNDO_TIME);
  EXPECT_GT(changes, changesBefore) << "the notice leaves without a click";
  EXPECT_EQ(page->state()["undo"], nullptr);
  page->undo();
  run();
  EXPECT_TRUE(projects->activeProject()->rooms.empty()) << "nothing is put back any more";
  EXPECT_EQ(harness.stored()["projects"][0]["rooms"], json::array());
}

TEST_F(ProjectPageTest, GroupsFollowTheModeAndTheRooms) {
  open(i18n::Language::De);
  EXPECT_EQ(groupOutline(), (std::vector<std::string>{"[Bad] Lamp 10.0.0.2",
                                                      "[Ohne Raum] Hall · Kanal 1 10.0.0.3"}))
      << "an empty room has no group";
  page->setGroupMode(project::GroupMode::Category);
  EXPECT_EQ(groupOutline(),
            (std::vector<std::string>{"[Licht] Lamp",
                                      "[Ohne Kategorie] Hall · Kanal 1 10.0.0.2 10.0.0.3"}));
  page->setGroupMode(project::GroupMode::None);
  EXPECT_EQ(groupOutline(), (std::vector<std::string>{"[] Hall · Kanal 1 Lamp 10.0.0.2 10.0.0.3"}));

  // Removing a room sends its rows to the unassigned group at once.
  page->setGroupMode(project::GroupMode::Room);
  page->removeRoom("r2");
  EXPECT_EQ(groupOutline(),
            (std::vector<std::string>{"[Ohne Raum] Hall · Kanal 1 Lamp 10.0.0.2 10.0.0.3"}));
  EXPECT_EQ(page->state()["labels"]["rooms"]["chips"],
            json::array({{{"id", "r1"},
                          {"name", "Küche"},
                          {"removeLabel", "Raum Küche entfernen"},
                          {"removeText", " × "},
                          {"removeTitle", "Raum entfernen"}}}));
  // The assignment that held only the room is gone, the one with a name stays.
  run();
  EXPECT_EQ(harness.stored()["projects"][0]["assignments"],
            json({{MAC_A + ":1", {{"categoryId", "c1"}, {"name", "Lamp"}, {"roomId", nullptr}}}}));
}

TEST_F(ProjectPageTest, ARowIsBuiltAgainOnlyWhenWhatItShowsChanged) {
  open();
  const auto idsOf = [this](const std::string& mac) {
    std::set<std::string> ids;
    for (const auto& row : page->rows()) {
      if (row.row.device.mac == mac) ids.insert(row.id);
    }
    return ids;
  };
  const auto firstRowOfA = *idsOf(MAC_A).begin();
  struct Step {
    const char* name;
    std::function<void()> change;
    std::function<std::set<std::string>()> rebuilt;
  };
  const Step steps[] = {
      {"one device's status",
       [&] {
         statuses["10.0.0.2"] = relays({true});
         page->retry(*idsOf(MAC_B).begin());
         run();
       },
       [&] { return idsOf(MAC_B); }},
      {"a keystroke in one row's name field",
       [&] { page->setNameText(firstRowOfA, "Lamp 2", 4); },
       [&] { return std::set<std::string>{firstRowOfA}; }},
      // Without groups the device's first channel comes first: the sign-in part moves to it.
      {"the grouping", [&] { page->setGroupMode(project::GroupMode::None); },
       [&] { return idsOf(MAC_A); }},
      {"a device reads the same again", [&] {
         page->refreshAll();
         run();
       },
       [] { return std::set<std::string>{}; }},
      // Its saved channels change with it, and so the project: every row is built again.
      {"a device that reports a second channel",
       [&] {
         statuses["10.0.0.3"] = relays({true, false});
         page->refreshAll();
         run();
       },
       [&] {
         std::set<std::string> all;
         for (const auto& row : page->rows()) all.insert(row.id);
         return all;
       }},
  };
  auto before = page->viewState();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    const auto after = page->viewState();
    std::set<std::string> rebuilt;
    for (const auto& row : after.rows) {
      const bool kept = std::any_of(before.rows.begin(), before.rows.end(),
                                    [&row](const auto& old) { return old == row; });
      if (!kept) rebuilt.insert(row->id);
    }
    EXPECT_EQ(rebuilt, step.rebuilt());
    // Whatever was reused, the state is the one built from scratch.
    EXPECT_EQ(bridge::hydrate(after), page->state());
    before = after;
  }
  // The new channel's row is shown in its group.
  const auto shown = page->state()["groups"][0]["rows"];
  EXPECT_EQ(shown.size(), page->rows().size());
}

TEST_F(ProjectPageTest, AssignmentEditorChangesOnlyItsOwnEntity) {
  open();
  const auto a0 = "1/" + MAC_A + ":0";
  const auto a1 = "1/" + MAC_A + ":1";
  struct Step {
    const char* command;
    json args;
    json expected;  // the assignments of p1 afterwards
  };
  const json lamp = {{"categoryId", "c1"}, {"name", "Lamp"}, {"roomId", "r2"}};
  const json plugRoom = {{"categoryId", nullptr}, {"name", ""}, {"roomId", "r2"}};
  const Step steps[] = {
      {"project.assignName",
       {{"row", a0}, {"value", "  Ceiling "}, {"seq", 1}},
       {{MAC_A + ":0", {{"categoryId", nullptr}, {"name", "  Ceiling "}, {"roomId", nullptr}}},
        {MAC_A + ":1", lamp},
        {MAC_B + ":0", plugRoom}}},
      {"project.assignRoom",
       {{"row", a0}, {"id", "r1"}},
       {{MAC_A + ":0", {{"categoryId", nullptr}, {"name", "  Ceiling "}, {"roomId", "r1"}}},
        {MAC_A + ":1", lamp},
        {MAC_B + ":0", plugRoom}}},
      {"project.assignCategory",
       {{"row", a0}, {"id", "gone"}},
       {{MAC_A + ":0", {{"categoryId", nullptr}, {"name", "  Ceiling "}, {"roomId", "r1"}}},
        {MAC_A + ":1", lamp},
        {MAC_B + ":0", plugRoom}}},
      {"project.assignName",
       {{"row", a0}, {"value", ""}, {"seq", 2}},
       {{MAC_A + ":0", {{"categoryId", nullptr}, {"name", ""}, {"roomId", "r1"}}},
        {MAC_A + ":1", lamp},
        {MAC_B + ":0", plugRoom}}},
      {"project.assignRoom",
       {{"row", a0}, {"id", ""}},
       {{MAC_A + ":1", lamp}, {MAC_B + ":0", plugRoom}}},
      {"project.assignRoom", {{"row", "1/" + MAC_B + ":0"}, {"id", ""}}, {{MAC_A + ":1", lamp}}},
      {"project.assignCategory",
       {{"row", "2/" + MAC_A + ":1"}, {"id", ""}},
       {{MAC_A + ":1", lamp}}},
      {"project.assignCategory",
       {{"row", a1}, {"id", ""}},
       {{MAC_A + ":1", {{"categoryId", nullptr}, {"name", "Lamp"}, {"roomId", "r2"}}}}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.command) + " " + step.args.dump());
    ASSERT_TRUE(std::holds_alternative<CommandAnswer>(command(step.command, step.args)));
    EXPECT_EQ(harness.stored()["projects"][0]["assignments"], step.expected);
  }
  EXPECT_EQ(page->rows()[1].row.label, "Lamp");
}

TEST_F(ProjectPageTest, BlankNamesAreIgnoredAndFieldsAlwaysEmptied) {
  open();
  const auto savesBefore = harness.saves();
  command("project.create", {{"value", " \t "}, {"seq", 4}});
  command("project.addRoom", {{"value", "  "}, {"seq", 2}});
  command("project.addCategory", {{"value", ""}, {"seq", 9}});
  command("project.rename", {{"value", "   "}, {"seq", 3}});
  EXPECT_EQ(harness.saves(), savesBefore);
  auto state = page->state();
  EXPECT_EQ(state["newName"]["field"], nameField("", 4));
  EXPECT_EQ(state["labels"]["rooms"]["input"]["field"], nameField("", 2));
  EXPECT_EQ(state["labels"]["categories"]["input"]["field"], nameField("", 9));
  EXPECT_EQ(state["rename"]["field"], nameField("Home", 3))
      << "a blank rename shows the name again";
  EXPECT_TRUE(state["createButton"]["disabled"]);

  command("project.setNewName", {{"value", " Shed"}, {"seq", 5}});
  EXPECT_FALSE(page->state()["createButton"]["disabled"]);
  command("project.create", {{"value", " Shed "}, {"seq", 6}});
  command("project.addRoom", {{"value", " Dach "}, {"seq", 3}});
  const auto active = projects->activeProject();
  EXPECT_EQ(active->name, "Shed");
  ASSERT_EQ(active->rooms.size(), 1u);
  EXPECT_EQ(active->rooms[0].name, "Dach");
  state = page->state();
  EXPECT_EQ(state["newName"]["field"], nameField("", 6));
  EXPECT_EQ(state["header"]["title"], "Devices (0)");
  EXPECT_EQ(state["header"]["groupModes"], json::array()) << "no group buttons without rows";
  EXPECT_EQ(state["header"]["refreshText"], "");
  EXPECT_EQ(
      state["noDevicesHint"],
      "No devices in this project yet. Scan the network on the “Discover” tab and add devices — "
      "they are then stored permanently.");
}

TEST_F(ProjectPageTest, TypedTextSurvivesStatesUntilApplied) {
  open();
  const auto a0 = "1/" + MAC_A + ":0";
  command("project.setRename", {{"value", "Hom"}, {"seq", 1}});
  command("project.setName", {{"row", a0}, {"value", "Cei"}, {"seq", 1}});
  auto state = page->state();
  EXPECT_EQ(state["rename"]["field"], nameField("Hom", 1));
  const auto& editor = state["groups"][1]["rows"][0]["editor"];
  EXPECT_EQ(editor["name"]["field"], nameField("Cei", 1));
  EXPECT_EQ(editor["name"]["label"], "Name for Hall · Channel 1");

  command("project.assignName", {{"row", a0}, {"value", "Ceiling"}, {"seq", 2}});
  command("project.rename", {{"value", " House "}, {"seq", 2}});
  state = page->state();
  EXPECT_EQ(state["rename"]["field"], nameField("House", 2));
  EXPECT_EQ(state["groups"][1]["rows"][0]["editor"]["name"]["field"],
            nameField("Ceiling", 2));

  // Text typed for one project does not follow into another.
  command("project.setRename", {{"value", "Hou"}, {"seq", 3}});
  command("project.select", {{"id", "p2"}});
  EXPECT_EQ(page->state()["rename"]["field"], nameField("Garage", 3));
}

TEST_F(ProjectPageTest, StateWithoutAProjectShowsOnlyTheBarAndTheHint) {
  open();
  command("project.select", {{"id", ""}});
  const auto state = page->state();
  EXPECT_EQ(state["projectSelect"], (json{{"label", "Project:"},
                                          {"value", ""},
                                          {"options",
                                           {{{"value", ""}, {"label", "— none —"}},
                                            {{"value", "p1"}, {"label", "Home"}},
                                            {{"value", "p2"}, {"label", "Garage"}}}}}));
  for (const char* absent : {"rename", "deleteButton", "labels", "header"}) {
    EXPECT_EQ(state[absent], nullptr) << absent;
  }
  EXPECT_EQ(state["groups"], json::array());
  EXPECT_EQ(state["hint"],
            "No project selected. Create one: only a project stores devices, rooms and names "
            "permanently.");
  EXPECT_TRUE(page->rows().empty());
}

TEST_F(ProjectPageTest, RowsStayUniqueForATwiceStoredMacAndStaleCommandsAreIgnored) {
  open();
  projects->selectProject("p2");
  // The loader keeps a MAC stored twice; the page must still tell its rows apart.
  projects->addDevice(device("10.0.0.9", MAC_B), {0});
  run();
  const auto ids = rowIds();
  EXPECT_EQ(ids, (std::vector<std::string>{"1/" + MAC_A + ":0", "1/" + MAC_A + ":1",
                                           "1/" + MAC_B + ":0"}));

  const auto before = http->requests.size();
  page->switchChannel("2/" + MAC_A + ":0", device::SwitchAction::On);
  page->retry("1/" + MAC_C + ":0");
  page->requestRemove("1/NOSUCH:0");
  command("project.removeRoom", {{"id", "r1"}});  // a room of another project
  command("project.delete", {{"id", "gone"}});
  run();
  EXPECT_EQ(http->requests.size(), before);
  EXPECT_EQ(page->pendingRemove(), std::nullopt);
  EXPECT_EQ(page->pendingDelete(), std::nullopt);

  page->switchChannel(ids[1], device::SwitchAction::Toggle);
  run();
  ASSERT_GT(http->requests.size(), before);
  EXPECT_EQ(http->requests[before].host + http->requests[before].target,
            "10.0.0.1/relay/1?turn=toggle");
}

TEST_F(ProjectPageTest, ATextLongerThanItsFieldIsShownAsTooLongAndNothingIsMadeOfIt) {
  open();
  const auto a0 = "1/" + MAC_A + ":0";
  // The field's limit counts UTF-16 code units as the page does: "€" is one, "😀" two.
  const std::string fits = std::string(MAX_NAME_LENGTH - 2, 'x') + "😀";
  const std::string tooLong = std::string(MAX_NAME_LENGTH - 1, 'x') + "😀";
  const auto savesBefore = harness.saves();
  const auto projectsBefore = projects->projects().size();
  command("project.create", {{"value", tooLong}, {"seq", 1}});
  command("project.rename", {{"value", tooLong}, {"seq", 1}});
  command("project.addRoom", {{"value", tooLong}, {"seq", 1}});
  command("project.addCategory", {{"value", tooLong}, {"seq", 1}});
  command("project.assignName", {{"row", a0}, {"value", tooLong}, {"seq", 1}});
  EXPECT_EQ(harness.saves(), savesBefore);
  EXPECT_EQ(projects->projects().size(), projectsBefore);

  const std::string error = "Too long: at most 1024 characters.";
  const json tooLongField = {
      {"value", tooLong}, {"seq", 1}, {"maxLength", MAX_NAME_LENGTH}, {"error", error}};
  auto state = page->state();
  EXPECT_EQ(state["newName"]["field"], tooLongField);
  EXPECT_EQ(state["rename"]["field"], tooLongField);
  EXPECT_EQ(state["labels"]["rooms"]["input"]["field"], tooLongField);
  EXPECT_EQ(state["labels"]["categories"]["input"]["field"], tooLongField);
  EXPECT_EQ(state["groups"][1]["rows"][0]["editor"]["name"]["field"], tooLongField);

  // A text that fits is taken, and the mark goes.
  command("project.addRoom", {{"value", fits}, {"seq", 2}});
  EXPECT_EQ(projects->activeProject()->rooms.back().name, fits);
  EXPECT_EQ(page->state()["labels"]["rooms"]["input"]["field"], nameField("", 2));
}

TEST_F(ProjectPageTest, CommandsCheckTheirArguments) {
  open();
  struct Case {
    const char* command;
    json args;
    bool refused;
  };
  const Case cases[] = {
      {"project.setNewName", {{"value", "x"}, {"seq", 1}}, false},
      // A text longer than its field is taken and shown as too long (see below); a command
      // longer than any field's text is refused.
      {"project.setNewName", {{"value", std::string(1025, 'x')}, {"seq", 2}}, false},
      {"project.setNewName", {{"value", std::string(MAX_FIELD_ARGUMENT_BYTES + 1, 'x')}, {"seq", 3}},
       true},
      {"project.create", json::object(), true},
      {"project.setGroupMode", {{"mode", "kitchen"}}, true},
      {"project.setGroupMode", {{"mode", "category"}}, false},
      {"project.switch", {{"row", "1/AB:0"}, {"action", "blink"}}, true},
      {"project.assignRoom", {{"row", "1/AB:0"}, {"id", nullptr}}, true},
      {"project.remove", {{"row", "1/AB:0"}, {"extra", 1}}, true},
      // A removal's click time is a whole number of milliseconds, and may be left out.
      {"project.remove", {{"row", "1/AB:0"}, {"at", 1234}}, false},
      {"project.remove", {{"row", "1/AB:0"}, {"at", -1}}, true},
      {"project.removeRoom", {{"id", "none"}, {"at", 12.5}}, true},
      {"project.delete", {{"id", "none"}}, false},
      {"project.refreshAll", json::object(), false},
      // A password longer than its field reaches the form, which says so (see the sign-in
      // forms' tests).
      {"project.signIn",
       {{"row", "1/AB:0"}, {"user", "admin"}, {"password", std::string(1025, 'k')}, {"remember", true}},
       false},
      {"project.setSignInUser", {{"row", "1/AB:0"}, {"value", std::string(257, 'a')}, {"seq", 1}},
       false},
      {"project.showRows", {{"first", 200}, {"count", 50}, {"focused", ""}}, false},
      {"project.showRows", {{"first", -1}, {"count", 50}, {"focused", ""}}, true},
      {"project.showRows", {{"first", 0}, {"count", MAX_WINDOW_ROWS + 1}, {"focused", ""}}, true},
      {"project.showRows", {{"first", 0}, {"count", 50}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.args.dump());
    EXPECT_EQ(std::holds_alternative<CommandRefusal>(command(c.command, c.args)), c.refused);
  }
  EXPECT_EQ(page->groupMode(), project::GroupMode::Category);
}

// The address of the i-th device of a large project.
std::string largeProjectIp(int i) {
  return "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
}

// A project far larger than the number of refreshes that may run at once.
std::string largeProject(int devices) {
  auto list = json::array();
  for (int i = 0; i < devices; ++i) {
    char mac[32];
    std::snprintf(mac, sizeof mac, "AABBCC%06X", static_cast<unsigned>(i));
    list.push_back({{"mac", mac},
                    {"ip", largeProjectIp(i)},
                    {"generation", 1},
                    {"model", "SHSW-1"},
                    {"channelIds", json::array({0})}});
  }
  const json project = {{"id", "p1"},       {"name", "Hall"}, {"rooms", json::array()},
                        {"categories", json::array()}, {"devices", list},
                        {"assignments", json::object()}};
  return json{{"projects",
               {{"version", 1}, {"activeProjectId", "p1"}, {"projects", json::array({project})}}}}
      .dump();
}

class LargeProjectPageTest : public ProjectPageTest {
 protected:
  static constexpr int DEVICES = 100;
  static constexpr std::size_t LIMIT = 32;

  LargeProjectPageTest() : ProjectPageTest(largeProject(DEVICES)) {
    for (int i = 0; i < DEVICES; ++i) statuses[largeProjectIp(i)] = relays({true});
    http->hold = true;
  }

  // Starts the page with every device request held, so that none ends until released.
  void openHeld() {
    languages.apply(i18n::Language::En);
    projects = &harness.start();
    page = std::make_unique<ProjectPage>(harness.context().get_executor(),
                                         ProjectPageServices{store, *projects, languages, signIn,
                                                             announcer, clock},
                                         [this] { ++changes; });
    test::runReady(harness.context());
  }

  // Answers the held requests one at a time, in the order sent, until none is held, and checks
  // after each answer that no more than the limit are in flight.
  void answerAll() {
    while (released < http->requests.size()) {
      http->release(released, answer(http->requests[released]));
      ++released;
      test::runReady(harness.context());
      ASSERT_LE(http->inFlight, LIMIT);
    }
  }

  std::size_t released = 0;
};

TEST_F(LargeProjectPageTest, ReadsAtMostAsManyDevicesAtOnceAsTheScannerProbes) {
  openHeld();
  EXPECT_EQ(http->inFlight, LIMIT);
  EXPECT_EQ(http->requests.size(), LIMIT);
  // Each request that ends lets the next device start.
  http->release(0, answer(http->requests[0]));
  ++released;
  test::runReady(harness.context());
  EXPECT_EQ(http->requests.size(), LIMIT + 1);
  EXPECT_EQ(http->inFlight, LIMIT);
  answerAll();
  EXPECT_EQ(statusReads(), std::size_t{DEVICES});
  EXPECT_EQ(http->maxInFlight, LIMIT);
  EXPECT_EQ(page->rows().back().row.on, true);

  // So does a refresh of all, also when it is asked for twice while devices still wait: a device
  // that waits is read once.
  page->refreshAll();
  page->refreshAll();
  test::runReady(harness.context());
  EXPECT_EQ(http->inFlight, LIMIT);
  answerAll();
  EXPECT_EQ(statusReads(), std::size_t{2 * DEVICES});
  EXPECT_EQ(http->maxInFlight, LIMIT);
}

// A list longer than a page sends its rows in view only; the others travel by id, in place.
class LongProjectPageTest : public ProjectPageTest {
 protected:
  static constexpr int DEVICES = static_cast<int>(MAX_WINDOW_ROWS) + 100;

  LongProjectPageTest() : ProjectPageTest(largeProject(DEVICES)) {
    for (int i = 0; i < DEVICES; ++i) statuses[largeProjectIp(i)] = relays({i % 2 == 0});
  }

  // The ids of the rows that a state sends, in the order sent.
  static std::vector<std::string> sentIds(const bridge::ViewState& view) {
    std::vector<std::string> ids;
    for (const auto& row : view.rows) ids.push_back(row->id);
    return ids;
  }

  // The ids of the rows at these places of the list.
  std::vector<std::string> idsAt(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<std::string> all;
    for (const auto& row : page->rows()) all.push_back(row.id);
    std::vector<std::string> ids;
    for (const auto& [from, to] : ranges) {
      for (int i = from; i < to; ++i) ids.push_back(all[static_cast<std::size_t>(i)]);
    }
    return ids;
  }
};

TEST_F(LongProjectPageTest, SendsTheRowsInViewAndTheFocusedOneWithItsNeighbours) {
  open();
  const auto first = page->viewState();
  // Before the page says what it shows: a first screen, and every row listed by id.
  EXPECT_EQ(sentIds(first), idsAt({{0, static_cast<int>(FIRST_WINDOW_ROWS)}}));
  const auto listed = bridge::hydrate(first)["groups"][0]["rows"];
  ASSERT_EQ(listed.size(), std::size_t{DEVICES});
  EXPECT_TRUE(listed[FIRST_WINDOW_ROWS].is_null());
  EXPECT_EQ(first.head["windowed"], true);

  struct Case {
    const char* name;
    RowWindow window;
    std::vector<std::string> sent;
  };
  const auto focusedAt10 = idsAt({{10, 11}})[0];
  const Case cases[] = {
      {"a window further down", {.first = 200, .count = 50, .focusedRow = ""}, idsAt({{200, 250}})},
      {"the focused row out of view, with its neighbours",
       {.first = 200, .count = 50, .focusedRow = focusedAt10},
       idsAt({{8, 13}, {200, 250}})},
      {"a window past the end", {.first = DEVICES - 5, .count = 50, .focusedRow = ""},
       idsAt({{DEVICES - 5, DEVICES}})},
      {"a window larger than allowed", {.first = 0, .count = 100000, .focusedRow = "no such row"},
       idsAt({{0, static_cast<int>(MAX_WINDOW_ROWS)}})},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    page->showRows(item.window);
    EXPECT_EQ(sentIds(page->viewState()), item.sent);
  }
}

TEST_F(LongProjectPageTest, CommandsReachRowsOutOfViewAndTheirChangesShowOnceInView) {
  open();
  const auto farRow = idsAt({{DEVICES - 1, DEVICES}})[0];
  page->setNameText(farRow, "Far lamp", 1);
  page->assignName(farRow, "Far lamp", 1);
  run();
  EXPECT_EQ(harness.stored()["projects"][0]["assignments"][farRow.substr(2)]["name"], "Far lamp");
  EXPECT_EQ(sentIds(page->viewState()), idsAt({{0, static_cast<int>(FIRST_WINDOW_ROWS)}}));
  page->showRows({.first = DEVICES - 1, .count = 1, .focusedRow = ""});
  const auto shown = bridge::hydrate(page->viewState())["groups"][0]["rows"];
  EXPECT_EQ(shown[DEVICES - 1]["name"], "Far lamp");
}

}  // namespace
}  // namespace velmora::view
