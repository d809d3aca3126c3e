#include "core/app/app_core.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../device/fake_device_http.hpp"
#include "devsim/in_process_device_http.hpp"
#include "../loop/manual_clock.hpp"
#include "../storage/store_test_support.hpp"
#include "core/i18n/translator.hpp"
#include "core/loop/one_shot_value.hpp"
#include "taken_states.hpp"

namespace velmora::app {
namespace {

using bridge::CommandAnswer;
using bridge::CommandOutcome;
using bridge::CommandRefusal;
using nlohmann::json;
using storage::testing::namesIn;
using storage::testing::readText;
using storage::testing::TemporaryFolder;
using storage::testing::writeText;
using namespace std::chrono_literals;
using view::Tab;

enum class Gate : std::uint8_t { Open, Held };

// The store files on disk, with their openings and saves held back until the test lets them go,
// so that the test decides when the stored data arrives and when a save ends.
class GatedStoreAccess final : public storage::StoreFileAccess {
 public:
  GatedStoreAccess(const boost::asio::any_io_executor& executor, Gate opens, Gate saves)
      : m_opens(executor), m_saves(executor) {
    if (opens == Gate::Open) releaseOpens();
    if (saves == Gate::Open) releaseSaves();
  }
  void releaseOpens() { m_opens.set(true); }
  void releaseSaves() { m_saves.set(true); }

  boost::asio::awaitable<storage::StoreFileRead> open(std::filesystem::path path) override {
    const bool released = co_await m_opens.wait();
    (void)released;
    co_return co_await m_disk->open(std::move(path));
  }
  boost::asio::awaitable<storage::FileResult> save(std::filesystem::path path,
                                                   storage::Store store) override {
    const bool released = co_await m_saves.wait();
    (void)released;
    co_return co_await m_disk->save(std::move(path), std::move(store));
  }
  boost::asio::awaitable<storage::KeptCopy> keepCopy(std::filesystem::path path) override {
    co_return co_await m_disk->keepCopy(std::move(path));
  }

 private:
  loop::OneShotValue<bool> m_opens;
  loop::OneShotValue<bool> m_saves;
  std::shared_ptr<storage::StoreFileAccess> m_disk = storage::directStoreFileAccess();
};

// The active project "p1" holds one device; "p2" holds none.
json storedProjects(const std::string& activeId) {
  auto stored = json::parse(R"({"projects": {"version": 1, "activeProjectId": null, "projects": [
    {"id": "p1", "name": "Home", "rooms": [], "categories": [], "assignments": {},
     "devices": [{"mac": "AABBCCDDEE01", "ip": "192.168.1.10", "generation": 2,
                  "model": "SNSW-001X16EU", "vendorId": "shelly", "name": "Plug",
                  "authEnabled": false, "firmware": "1.0", "channelIds": [0]}]},
    {"id": "p2", "name": "Garage", "rooms": [], "categories": [], "assignments": {},
     "devices": []}]}})");
  stored["projects"]["activeProjectId"] = activeId;
  return stored;
}

class AppCoreTest : public ::testing::Test {
 protected:
  void start(std::vector<std::string> preferred = {"de-DE"}, Gate opens = Gate::Open,
             Gate saves = Gate::Open) {
    AppEnvironment environment;
    environment.dataFolder = folder.path();
    environment.preferredLanguages = std::move(preferred);
    environment.homepageUrl = "https://velmora.orbanet.eu/";
    environment.listLocalNetworks = [] {
      return net::LocalNetworksResult{std::vector<net::LocalNetwork>{
          {.interface = "eth0", .ip = "10.0.0.9", .netmask = "255.255.255.0", .prefixLen = 24}}};
    };
    environment.openUrl = [this](std::string url, OpenUrlDone done) {
      opened.push_back(url);
      done(std::nullopt);
    };
    files = std::make_shared<GatedStoreAccess>(context.get_executor(), opens, saves);
    core.emplace(
        context.get_executor(), std::move(environment),
        [this](std::string_view view, std::uint64_t number, std::string state) {
          pushes.emplace_back(view);
          latest[std::string(view)] = taken.take(view, state);
          lastNumber[std::string(view)] = number;
          // As the page does once it has taken the state in.
          if (acknowledge) acknowledgeLater(std::string(view), number);
        },
        AppTransports{files, transport ? transport : devices, clock});
    settle();
  }

  void acknowledgeLater(std::string view, std::uint64_t number) {
    boost::asio::post(context, [this, view = std::move(view), number] {
      if (!core) return;
      const json args{{"view", view}, {"number", number}};
      core->command("view.ack", args.dump(), [](CommandOutcome outcome) {
        EXPECT_TRUE(std::holds_alternative<CommandAnswer>(outcome));
      });
    });
  }

  // Runs until nothing more happens soon: held files and a long finish limit stay pending, while
  // the view pushes, which come at most one frame apart, get their turn.
  void settle() {
    context.restart();
    while (context.run_one_for(bridge::MIN_PUSH_INTERVAL * 3) > 0) {
    }
  }

  CommandOutcome send(std::string_view name, const json& args = json::object()) {
    std::optional<CommandOutcome> outcome;
    core->command(name, args.dump(), [&outcome](CommandOutcome o) { outcome = std::move(o); });
    settle();
    EXPECT_TRUE(outcome.has_value());
    return outcome.value_or(CommandRefusal{"no reply"});
  }

  std::string selectedTab() {
    for (const auto& tab : latest["root"]["tabs"]) {
      if (tab["selected"] == true) return tab["id"];
    }
    return "";
  }

  void stop() {
    if (files) {
      files->releaseOpens();
      files->releaseSaves();
    }
    settle();
    core.reset();
    settle();
  }

  void TearDown() override { stop(); }

  TemporaryFolder folder;
  boost::asio::io_context context;
  std::shared_ptr<device::test::FakeDeviceHttp> devices =
      std::make_shared<device::test::FakeDeviceHttp>();
  // Another transport than `devices`, when a test sets one before it starts the core.
  std::shared_ptr<device::DeviceHttp> transport;
  std::shared_ptr<loop::testing::ManualClock> clock = std::make_shared<loop::testing::ManualClock>();
  std::shared_ptr<GatedStoreAccess> files;
  std::optional<AppCore> core;
  std::vector<std::string> pushes;
  // The states as the page holds them after each push.
  test::TakenStates taken;
  std::map<std::string, json> latest;
  std::map<std::string, std::uint64_t> lastNumber;
  bool acknowledge = true;
  std::vector<std::string> opened;
};

TEST_F(AppCoreTest, ReadyPushesRootDiscoveryAndProjectEveryTime) {
  start();
  // Changes before the handshake (the networks listed at start) may have pushed already.
  pushes.clear();
  const auto outcome = send("app.ready");
  ASSERT_TRUE(std::holds_alternative<CommandAnswer>(outcome));
  EXPECT_EQ(pushes, (std::vector<std::string>{"root", "discovery", "project"}));
  // The discovery view is the page's own state, with the machine's network as the range.
  EXPECT_EQ(latest["discovery"]["range"]["value"], "10.0.0.0/24");
  EXPECT_EQ(latest["discovery"]["presets"].size(), 1U);
  EXPECT_EQ(latest["project"]["hint"], i18n::messageText(i18n::Language::De, "project.noProject"));
  // A reload sends ready again and gets every state again.
  pushes.clear();
  send("app.ready");
  EXPECT_EQ(pushes, (std::vector<std::string>{"root", "discovery", "project"}));
  EXPECT_TRUE(devices->requests.empty());
}

TEST_F(AppCoreTest, AViewWaitsForThePageToTakeItsLastPushBeforeTheNext) {
  start({"en-GB"});
  send("app.ready");
  acknowledge = false;
  send("root.selectLanguage", {{"language", "fr"}});
  ASSERT_EQ(latest["root"]["lang"], "fr");
  const auto frenchRoot = lastNumber["root"];
  pushes.clear();
  send("root.selectLanguage", {{"language", "hr"}});
  send("root.selectLanguage", {{"language", "es"}});
  EXPECT_TRUE(pushes.empty()) << "the page has not taken the French states in";

  // An acknowledgement of an older push, or of a view that does not exist, lets nothing go.
  EXPECT_TRUE(std::holds_alternative<CommandAnswer>(
      send("view.ack", {{"view", "root"}, {"number", frenchRoot - 1}})));
  EXPECT_TRUE(std::holds_alternative<CommandRefusal>(
      send("view.ack", {{"view", "settings"}, {"number", frenchRoot}})));
  EXPECT_TRUE(pushes.empty());

  // Taking the French root in lets one push go, with both changes since merged into it.
  send("view.ack", {{"view", "root"}, {"number", frenchRoot}});
  EXPECT_EQ(pushes, std::vector<std::string>{"root"});
  EXPECT_EQ(latest["root"]["lang"], "es");
}

TEST_F(AppCoreTest, ALanguageChoiceEmptiesTheLiveRegionOfTheOldLanguage) {
  start({"en-GB"});
  send("app.ready");
  send("discovery.scan");
  const auto said = latest["root"]["announcement"];
  ASSERT_NE(said["text"], "") << "a scan announces its start";
  send("root.selectLanguage", {{"language", "hr"}});
  EXPECT_EQ(latest["root"]["announcement"]["text"], "");
  EXPECT_NE(latest["root"]["announcement"]["id"], said["id"]);
}

TEST_F(AppCoreTest, ALanguageChoiceRepushesEveryViewAndIsStoredAlone) {
  start({"en-GB"});
  send("app.ready");
  const auto englishDiscovery = latest["discovery"];
  pushes.clear();
  send("root.selectLanguage", {{"language", "fr"}});
  std::sort(pushes.begin(), pushes.end());
  EXPECT_EQ(pushes, (std::vector<std::string>{"discovery", "project", "root"}));
  EXPECT_EQ(latest["root"]["lang"], "fr");
  EXPECT_EQ(latest["root"]["tabs"][0]["label"],
            i18n::messageText(i18n::Language::Fr, "tab.discovery"));
  EXPECT_EQ(latest["discovery"]["scanButton"]["text"],
            i18n::messageText(i18n::Language::Fr, "scan.start"));
  EXPECT_NE(latest["discovery"], englishDiscovery);
  EXPECT_EQ(latest["project"]["createButton"]["text"],
            i18n::messageText(i18n::Language::Fr, "project.create"));

  // Codes outside the five are ignored without a refusal and change nothing.
  pushes.clear();
  for (const char* value : {"FR", "de-DE", "xx", ""}) {
    SCOPED_TRACE(value);
    EXPECT_TRUE(
        std::holds_alternative<CommandAnswer>(send("root.selectLanguage", {{"language", value}})));
  }
  EXPECT_TRUE(pushes.empty());

  bool done = false;
  core->finish(1h, [&done] { done = true; });
  settle();
  EXPECT_TRUE(done);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(json::parse(readText(folder.path() / "settings.json")), (json{{"language", "fr"}}));
}

TEST_F(AppCoreTest, StoredDataOfAnEarlierRunIsReadFromTheDataFolder) {
  writeText(folder.path() / "settings.json", R"({"language": "hr"})");
  writeText(folder.path() / "projects.json", storedProjects("p1").dump());
  start({"de-DE"});
  send("app.ready");
  EXPECT_EQ(latest["root"]["lang"], "hr");
  EXPECT_EQ(selectedTab(), "project");
  // The project page reads the status of the active project's device once, by itself.
  ASSERT_EQ(devices->requests.size(), 1U);
  EXPECT_EQ(devices->requests[0].host + devices->requests[0].target,
            "192.168.1.10/rpc/Shelly.GetStatus");
  EXPECT_EQ(latest["project"]["projectSelect"]["value"], "p1");
}

// The start rule: the project tab opens once the stored data is in, when the active project
// holds devices and no tab was clicked before.
TEST_F(AppCoreTest, TheStartRuleAndTheSwitchedRace) {
  struct Case {
    std::string_view name;
    std::optional<std::string> activeProject;
    std::optional<std::string> clickBeforeLoad;
    std::optional<std::string> clickAfterLoad;
    std::string expectedTab;
  };
  const Case cases[] = {
      {"devices, no click", "p1", std::nullopt, std::nullopt, "project"},
      {"active project without devices", "p2", std::nullopt, std::nullopt, "discovery"},
      {"no stored projects", std::nullopt, std::nullopt, std::nullopt, "discovery"},
      {"click on the shown tab first", "p1", "discovery", std::nullopt, "discovery"},
      {"click on project first", "p1", "project", std::nullopt, "project"},
      {"click after the load wins", "p1", std::nullopt, "discovery", "discovery"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stop();
    latest.clear();
    std::filesystem::remove(folder.path() / "projects.json");
    if (c.activeProject) {
      writeText(folder.path() / "projects.json", storedProjects(*c.activeProject).dump());
    }
    start({"en"}, Gate::Held);
    send("app.ready");
    EXPECT_EQ(selectedTab(), "discovery");
    if (c.clickBeforeLoad) send("root.selectTab", {{"tab", *c.clickBeforeLoad}});
    files->releaseOpens();
    settle();
    if (c.clickAfterLoad) send("root.selectTab", {{"tab", *c.clickAfterLoad}});
    EXPECT_EQ(selectedTab(), c.expectedTab);
    EXPECT_EQ(core->root().tab() == Tab::Project, c.expectedTab == "project");
  }
}

// The states that go out with the page are the complete first picture: they wait for the stored
// language and projects, so the page never shows a language or a tab that changes a moment later.
TEST_F(AppCoreTest, TheStartStatesWaitForTheStoredDataAndHoldEveryView) {
  writeText(folder.path() / "settings.json", R"({"language": "hr"})");
  writeText(folder.path() / "projects.json", storedProjects("p1").dump());
  start({"de-DE"}, Gate::Held);
  std::optional<json> states;
  core->whenStarted([&states](std::string text) { states = json::parse(text); });
  settle();
  EXPECT_FALSE(states.has_value());

  files->releaseOpens();
  settle();
  ASSERT_TRUE(states.has_value());
  EXPECT_EQ(states->size(), 3U);
  EXPECT_EQ((*states)["root"]["lang"], "hr");
  latest["root"] = (*states)["root"];
  EXPECT_EQ(selectedTab(), "project");
  EXPECT_EQ((*states)["project"]["projectSelect"]["value"], "p1");
  EXPECT_EQ((*states)["discovery"]["range"]["value"], "10.0.0.0/24");

  // Asked once everything is in, the answer comes at once; the page may be loaded again.
  states.reset();
  core->whenStarted([&states](std::string text) { states = json::parse(text); });
  settle();
  ASSERT_TRUE(states.has_value());
  EXPECT_EQ((*states)["root"]["lang"], "hr");
}

TEST_F(AppCoreTest, RefusesUnknownCommandsAndBadArguments) {
  start();
  struct Case {
    std::string_view command;
    json args;
    std::string refusal;
  };
  const Case cases[] = {
      {"list_local_networks", json::object(), "unknown command"},
      {"project.open", {{"id", "x"}}, "unknown command"},
      {"project.create", {{"name", "x"}}, "unexpected argument \"name\""},
      {"root.selectTab", {{"tab", "settings"}}, "argument \"tab\" has an unknown value"},
      {"root.selectLanguage", {{"language", 3}}, "argument \"language\" must be a string"},
      {"root.openHomepage", {{"url", "file:///etc/passwd"}}, "unexpected argument \"url\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.args.dump());
    const auto outcome = send(c.command, c.args);
    ASSERT_TRUE(std::holds_alternative<CommandRefusal>(outcome));
    EXPECT_EQ(std::get<CommandRefusal>(outcome).text, c.refusal);
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(core->commands().contains("discovery.scan"));

  std::optional<CommandOutcome> outcome;
  core->receive("not json", [&outcome](CommandOutcome o) { outcome = std::move(o); });
  ASSERT_TRUE(outcome && std::holds_alternative<CommandRefusal>(*outcome));
}

TEST_F(AppCoreTest, TheHomepageOpensThroughTheOpenerAndTheVersionIsAsked) {
  start();
  EXPECT_TRUE(std::holds_alternative<CommandAnswer>(send("root.openHomepage")));
  EXPECT_EQ(opened, std::vector<std::string>{"https://velmora.orbanet.eu/"});
  const auto version = send("app.version");
  ASSERT_TRUE(std::holds_alternative<CommandAnswer>(version));
  EXPECT_EQ(std::get<CommandAnswer>(version).value, "0.1.0");
}

TEST_F(AppCoreTest, FinishWaitsForAPendingSaveButNoLongerThanTheLimit) {
  start({"en"}, Gate::Open, Gate::Held);
  send("root.selectLanguage", {{"language", "es"}});

  // The limit passes first: closing goes on without the save.
  bool done = false;
  core->finish(0ms, [&done] { done = true; });
  settle();
  EXPECT_TRUE(done);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "settings.json"));

  // With room to wait, done comes only once the save has ended.
  done = false;
  core->finish(1h, [&done] { done = true; });
  settle();
  EXPECT_FALSE(done);
  files->releaseSaves();
  settle();
  EXPECT_TRUE(done);
  EXPECT_EQ(json::parse(readText(folder.path() / "settings.json")), (json{{"language", "es"}}));
}

// A first click on a delete or remove button is forgotten when the user presses Escape, leaves
// the project tab or changes the language, so a later click never deletes by surprise.
TEST_F(AppCoreTest, APendingConfirmationIsDisarmedByEscapeLeavingThePageOrTheLanguage) {
  struct Case {
    std::string_view name;
    std::string_view command;
    json args;
  };
  const Case cases[] = {
      {"Escape", "project.disarm", json::object()},
      {"leaving the page", "root.selectTab", {{"tab", "discovery"}}},
      {"another language", "root.selectLanguage", {{"language", "en"}}},
  };
  writeText(folder.path() / "projects.json", storedProjects("p1").dump());
  start({"de-DE"});
  send("app.ready");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    send("root.selectTab", {{"tab", "project"}});
    send("project.delete", {{"id", "p1"}});
    const auto row = latest["project"]["groups"][0]["rows"][0]["id"].get<std::string>();
    send("project.remove", {{"row", row}});
    ASSERT_EQ(latest["project"]["deleteButton"]["confirming"], true);
    ASSERT_EQ(latest["project"]["groups"][0]["rows"][0]["editor"]["remove"]["confirming"], true);

    send(c.command, c.args);
    EXPECT_EQ(latest["project"]["deleteButton"]["confirming"], false);
    EXPECT_EQ(latest["project"]["groups"][0]["rows"][0]["editor"]["remove"]["confirming"], false);
  }
  send("root.selectLanguage", {{"language", "de"}});
  send("project.delete", {{"id", "p1"}});
  send("root.selectTab", {{"tab", "project"}});
  EXPECT_EQ(latest["project"]["deleteButton"]["confirming"], true)
      << "choosing the tab already shown keeps the mark";
}

// What the user did is said in the live region, in the language the window shows then: signing
// in (refused or accepted), adding a device, creating and deleting a project, and an undo.
TEST_F(AppCoreTest, TheLiveRegionSaysTheOutcomeOfWhatTheUserDidInTheCurrentLanguage) {
  auto household = std::make_shared<devsim::InProcessDeviceHttp>();
  household->add(R"({"ip": "10.0.0.20", "gen": 2, "model": "SNSW-001P16EU", "mac": "A8032A000020",
                     "name": "Kettle", "password": "s3cret", "switches": [false]})");
  household->add(R"({"ip": "10.0.0.21", "gen": 1, "model": "SHPLG-S", "mac": "E8DB84000021",
                     "name": "Lamp", "switches": [true]})");
  transport = household;
  start({"de-DE"});
  send("app.ready");
  send("discovery.scan");
  // The first row of each device found, by MAC.
  std::map<std::string, std::string> rowOf;
  for (const auto& row : latest["discovery"]["rows"]) {
    rowOf.try_emplace(row["entityKey"].get<std::string>().substr(0, 12), row["id"]);
  }
  ASSERT_EQ(rowOf.size(), 2U);

  using i18n::Language;
  const auto said = [](Language language, i18n::MessageKey key, i18n::MessageParams params) {
    return i18n::translatorFor(language)(key, params);
  };
  struct Step {
    std::string_view name;
    std::string_view command;
    json args;
    std::string expected;
  };
  const std::string refused = said(Language::De, "error.wrongPassword", {});
  // Stands for the id of the project that the first step creates.
  const std::string CREATED = "<created>";
  const Step steps[] = {
      {"create a project", "project.create", {{"value", " Haus "}, {"seq", 1}},
       said(Language::De, "announce.projectCreated", {{"name", "Haus"}})},
      {"add a device", "discovery.add", {{"row", rowOf["E8DB84000021"]}},
       // A first-generation device tells no name when found: it goes by its address.
       said(Language::De, "announce.deviceAdded", {{"device", "10.0.0.21"}, {"project", "Haus"}})},
      // Refused by the form itself, before the device is asked.
      {"an empty password", "discovery.signIn",
       {{"row", rowOf["A8032A000020"]}, {"user", "admin"}, {"password", ""}, {"remember", false}},
       said(Language::De, "announce.signInFailed",
            {{"device", "Kettle"}, {"error", said(Language::De, "signIn.emptyPassword", {})}})},
      {"a refused sign-in", "discovery.signIn",
       {{"row", rowOf["A8032A000020"]}, {"user", "admin"}, {"password", "wrong"},
        {"remember", false}},
       said(Language::De, "announce.signInFailed", {{"device", "Kettle"}, {"error", refused}})},
      {"another language", "root.selectLanguage", {{"language", "hr"}}, ""},
      {"an accepted sign-in", "discovery.signIn",
       {{"row", rowOf["A8032A000020"]}, {"user", "admin"}, {"password", "s3cret"},
        {"remember", false}},
       said(Language::Hr, "announce.signedIn", {{"device", "Kettle"}})},
      // Arming says nothing: the live region still holds the sign-in.
      {"arm the deletion", "project.delete", {{"id", CREATED}},
       said(Language::Hr, "announce.signedIn", {{"device", "Kettle"}})},
      {"delete the project", "project.delete", {{"id", CREATED}},
       said(Language::Hr, "undo.projectDeleted", {{"name", "Haus"}})},
      {"undo", "project.undo", json::object(),
       said(Language::Hr, "announce.undone",
            {{"what", said(Language::Hr, "undo.projectDeleted", {{"name", "Haus"}})}})},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.name));
    auto args = step.args;
    if (args.value("id", "") == CREATED) args["id"] = latest["project"]["projectSelect"]["value"];
    const auto before = latest["root"]["announcement"]["id"];
    clock->advance(view::CONFIRM_GUARD);
    ASSERT_TRUE(std::holds_alternative<CommandAnswer>(send(step.command, args)));
    EXPECT_EQ(latest["root"]["announcement"]["text"], step.expected);
    if (step.name != "arm the deletion") {
      EXPECT_NE(latest["root"]["announcement"]["id"], before) << "said again, to be heard";
    }
  }
  EXPECT_EQ(latest["project"]["projectSelect"]["options"].size(), 2U) << "the project is back";
}

}  // namespace
}  // namespace velmora::app
