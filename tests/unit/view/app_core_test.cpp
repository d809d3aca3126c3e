/*
 * Drives the application core as a page would, by named commands with JSON arguments, and checks
 * the answers and the view states it pushes. The fixture supplies an environment that records
 * opened addresses and a project source whose load ends on demand. Each command is sent and the
 * event loop is then run until it has no work left, so a test can look at the pushes right after
 * send returns. The tests cover the first push, language switches, refusals, and which tab is open
 * after start.
 */
#include "core/view/app_core.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n/translator.hpp"

namespace velmora::view {
namespace {

// Stored projects whose first load ends when the test says so.
class ControlledProjects final : public ProjectsSource {
 public:
  explicit ControlledProjects(bool hasDevices) : m_hasDevices(hasDevices) {}
  void whenReady(std::function<void()> ready) override { m_ready.push_back(std::move(ready)); }
  [[nodiscard]] bool activeProjectHasDevices() const override { return m_hasDevices; }
  void complete() {
    // The list is emptied before the callbacks run, so one that registers again cannot disturb the
    // loop, and a second complete does not call the old ones again.
    for (auto& ready : std::exchange(m_ready, {})) ready();
  }

 private:
  bool m_hasDevices;
  std::vector<std::function<void()>> m_ready;
};

class AppCoreTest : public ::testing::Test {
 protected:
  // May be called again within a test: it replaces the core, but leaves pushes, latest and opened
  // as they are, so the caller clears what it wants to count afresh.
  void start(std::vector<std::string> preferred = {"de-DE"}, bool hasDevices = false) {
    AppEnvironment environment;
    environment.preferredLanguages = std::move(preferred);
    environment.homepageUrl = "https://velmora.orbanet.eu/";
    environment.openUrl = [this](std::string url, OpenUrlDone done) {
      opened.push_back(url);
      done(std::nullopt);
    };
    auto projectsSource = std::make_unique<ControlledProjects>(hasDevices);
    // The plain pointer is taken before ownership moves into the core, so that the test can still
    // end the load.
    projects = projectsSource.get();
    core.emplace(
        context.get_executor(), std::move(environment),
        [this](std::string_view view, std::string state) {
          // Both records parse the pushed text, so a state that is not valid JSON throws here. One
          // keeps the order of all pushes, the other the last state of each view.
          pushes.emplace_back(std::string(view), nlohmann::json::parse(state));
          latest[std::string(view)] = nlohmann::json::parse(state);
        },
        AppSources{nullptr, std::move(projectsSource)});
  }

  CommandOutcome send(std::string_view name, nlohmann::json args = nlohmann::json::object()) {
    std::optional<CommandOutcome> outcome;
    // The callback writes to a local variable, so the reply has to come before this function
    // returns; settle gives it the time.
    core->command(name, args.dump(), [&outcome](CommandOutcome o) { outcome = std::move(o); });
    settle();
    EXPECT_TRUE(outcome.has_value());
    return outcome.value_or(CommandRefusal{"no reply"});
  }

  void settle() {
    // Once run has returned for lack of work the context counts as stopped, and without a restart
    // the next run would return at once and do nothing.
    context.restart();
    context.run();
  }

  std::string selectedTab() {
    // Returns the first tab marked as selected in the last root state, or an empty string when
    // there is none.
    for (const auto& tab : latest["root"]["tabs"]) {
      if (tab["selected"] == true) return tab["id"];
    }
    return "";
  }

  boost::asio::io_context context;
  std::optional<AppCore> core;
  // Not owned: the core holds the source, so this is valid only until the core is reset or
  // replaced, and start sets it again.
  ControlledProjects* projects = nullptr;
  std::vector<std::pair<std::string, nlohmann::json>> pushes;
  std::map<std::string, nlohmann::json> latest;
  std::vector<std::string> opened;
};

TEST_F(AppCoreTest, ReadyPushesEveryViewThenAnswers) {
  start();
  const auto outcome = send("app.ready");
  ASSERT_TRUE(std::holds_alternative<CommandAnswer>(outcome));
  EXPECT_TRUE(std::get<CommandAnswer>(outcome).value.is_null());
  ASSERT_EQ(pushes.size(), 3U);
  EXPECT_EQ(pushes[0].first, "root");
  EXPECT_EQ(pushes[1].first, "discovery");
  EXPECT_EQ(pushes[2].first, "project");
  // A reload sends ready again and gets every state again.
  send("app.ready");
  EXPECT_EQ(pushes.size(), 6U);
}

TEST_F(AppCoreTest, TheRootStateCarriesEveryTextAndFlag) {
  // Neither the region nor the second choice matters here: de-AT has to lead to the German texts.
  start({"de-AT", "en"});
  send("app.ready");
  const auto expected = nlohmann::json::parse(R"({
    "lang": "de",
    "productName": "Velmora",
    "language": {
      "label": "Sprache",
      "value": "de",
      "options": [
        {"value": "de", "label": "Deutsch"},
        {"value": "en", "label": "English"},
        {"value": "es", "label": "Español"},
        {"value": "fr", "label": "Français"},
        {"value": "hr", "label": "Hrvatski"}
      ]
    },
    "tabs": [
      {"id": "discovery", "label": "Suchen", "selected": true},
      {"id": "project", "label": "Projekt", "selected": false}
    ],
    "footer": {
      "homepageUrl": "https://velmora.orbanet.eu/",
      "homepageText": " powered by Orbanet ",
      "versionText": "v0.1.0"
    }
  })");
  // The whole state is compared, so an added, missing or renamed field fails as well as a wrong
  // text.
  EXPECT_EQ(latest["root"], expected);
  EXPECT_EQ(latest["discovery"], (nlohmann::json{{"title", "Suchen"}}));
}

TEST_F(AppCoreTest, ALanguageSwitchRepushesEveryViewInTheNewLanguage) {
  start({"en-GB"});
  send("app.ready");
  // Drops the pushes of the start, so that the count below covers the language switch alone.
  pushes.clear();
  send("root.selectLanguage", {{"language", "fr"}});
  EXPECT_EQ(pushes.size(), 3U);
  EXPECT_EQ(latest["root"]["lang"], "fr");
  EXPECT_EQ(latest["root"]["language"]["value"], "fr");
  EXPECT_EQ(latest["root"]["tabs"][0]["label"],
            i18n::messageText(i18n::Language::Fr, "tab.discovery"));
  EXPECT_EQ(latest["root"]["language"]["label"],
            i18n::messageText(i18n::Language::Fr, "language.label"));
  EXPECT_EQ(latest["project"]["title"], i18n::messageText(i18n::Language::Fr, "tab.project"));

  // Codes outside the five, in another case or with a region, are ignored without a refusal.
  pushes.clear();
  for (const char* value : {"FR", "de-DE", "xx", ""}) {
    SCOPED_TRACE(value);
    EXPECT_TRUE(
        std::holds_alternative<CommandAnswer>(send("root.selectLanguage", {{"language", value}})));
  }
  // An ignored code must not cause a push either, and the language stays French from the switch
  // above.
  EXPECT_TRUE(pushes.empty());
  EXPECT_EQ(latest["root"]["lang"], "fr");
}

TEST_F(AppCoreTest, RefusesUnknownCommandsAndBadArguments) {
  start();
  struct Case {
    std::string_view command;
    nlohmann::json args;
    std::string refusal;
  };
  // The cases differ in what is wrong: the command's name, a value outside the known ones, a
  // missing argument, a wrong type, and an argument the command does not take.
  const Case cases[] = {
      {"list_local_networks", nlohmann::json::object(), "unknown command"},
      {"root.setTitle", {{"title", "x"}}, "unknown command"},
      {"root.selectTab", {{"tab", "settings"}}, "argument \"tab\" has an unknown value"},
      {"root.selectTab", nlohmann::json::object(), "missing argument \"tab\""},
      {"root.selectLanguage", {{"language", 3}}, "argument \"language\" must be a string"},
      {"root.openHomepage", {{"url", "file:///etc/passwd"}}, "unexpected argument \"url\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.args.dump());
    const auto outcome = send(c.command, c.args);
    ASSERT_TRUE(std::holds_alternative<CommandRefusal>(outcome));
    EXPECT_EQ(std::get<CommandRefusal>(outcome).text, c.refusal);
  }
  // The refused homepage command must not have opened anything, neither the given address nor the
  // configured one.
  EXPECT_TRUE(opened.empty());

  std::optional<CommandOutcome> outcome;
  // send would always pass well-formed JSON, so broken text goes to the core directly. The loop is
  // not run here, which means the refusal has to arrive before the call returns.
  core->receive("not json", [&outcome](CommandOutcome o) { outcome = std::move(o); });
  ASSERT_TRUE(outcome && std::holds_alternative<CommandRefusal>(*outcome));
  core->command("app.ready", "[1,", [&outcome](CommandOutcome o) { outcome = std::move(o); });
  ASSERT_TRUE(std::holds_alternative<CommandRefusal>(*outcome));
}

TEST_F(AppCoreTest, TheHomepageOpensThroughTheOpenerAndTheVersionIsAsked) {
  start();
  EXPECT_TRUE(std::holds_alternative<CommandAnswer>(send("root.openHomepage")));
  // The address comes from the environment the core was given, and the command passes none.
  EXPECT_EQ(opened, std::vector<std::string>{"https://velmora.orbanet.eu/"});
  const auto version = send("app.version");
  ASSERT_TRUE(std::holds_alternative<CommandAnswer>(version));
  EXPECT_EQ(std::get<CommandAnswer>(version).value, "0.1.0");
}

// The start rule: the project tab opens once the stored data is in, when the active project
// holds devices and no tab was clicked before.
TEST_F(AppCoreTest, TheStartRuleAndTheSwitchedRace) {
  struct Case {
    std::string_view name;
    bool hasDevices;
    std::optional<std::string> clickBeforeReady;
    std::optional<std::string> clickAfterReady;
    std::string expectedTab;
  };
  // A click on the tab that is already shown changes nothing to see, yet it counts as a choice: in
  // the third case the project tab must then stay closed although the project has devices.
  const Case cases[] = {
      {"devices, no click", true, std::nullopt, std::nullopt, "project"},
      {"no devices", false, std::nullopt, std::nullopt, "discovery"},
      {"click on the shown tab first", true, "discovery", std::nullopt, "discovery"},
      {"click on project first", true, "project", std::nullopt, "project"},
      {"click after ready wins", true, std::nullopt, "discovery", "discovery"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pushes.clear();
    latest.clear();
    // The old core goes before the next one is built, and its project source with it, so no case
    // inherits a tab choice from the one before.
    core.reset();
    start({"en"}, c.hasDevices);
    send("app.ready");
    // Until the load has ended the discovery tab is shown, even when the project has devices.
    EXPECT_EQ(selectedTab(), "discovery");
    if (c.clickBeforeReady) send("root.selectTab", {{"tab", *c.clickBeforeReady}});
    // Ends the load only now, so that a click in the line above falls between the first push and
    // the arrival of the data.
    projects->complete();
    settle();
    if (c.clickAfterReady) send("root.selectTab", {{"tab", *c.clickAfterReady}});
    EXPECT_EQ(selectedTab(), c.expectedTab);
    // The core's own tab has to agree with the pushed state, so a change that was made but not
    // pushed, or the reverse, is noticed.
    EXPECT_EQ(core->root().tab() == Tab::Project, c.expectedTab == "project");
  }
}

}  // namespace
}  // namespace velmora::view
