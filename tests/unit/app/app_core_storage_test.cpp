// The program's side of failed saves and damaged files, with real files: the banner while saves
// fail, the edits kept in the meantime, the last word on closing, and the notice of a file set
// aside at start.

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "../device/fake_device_http.hpp"
#include "../storage/store_test_support.hpp"
#include "core/app/app_core.hpp"
#include "taken_states.hpp"

namespace velmora::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;
using storage::testing::ReadOnlyFolder;
using storage::testing::readText;
using storage::testing::TemporaryFolder;
using storage::testing::writeText;

// Runs the program core against real files in a temporary folder and a fake device transport. A
// command goes in through send, the core pushes view states to the callback given in start, and
// the tests read the newest state of each view from the map. Nothing runs on its own: handlers
// proceed only while settle or waitForFileWith drives the context.
class AppCoreStorageTest : public ::testing::Test {
 protected:
  fs::path dataFolder() const { return folder.path() / "com.orbanet.velmora"; }
  fs::path projectsFile() const { return dataFolder() / "projects.json"; }

  // Files that the program should find at start must be written before this call. Those tests
  // create the folder themselves; creating it again here does no harm.
  void start() {
    fs::create_directories(dataFolder());
    AppEnvironment environment;
    environment.dataFolder = dataFolder();
    environment.preferredLanguages = {"en"};
    core.emplace(
        context.get_executor(), std::move(environment),
        [this](std::string_view view, std::uint64_t number, std::string state) {
          // A push is merged with what was taken before, so the map holds the whole state of a
          // view even if the push is not complete in itself.
          latest[std::string(view)] = taken.take(view, state);
          // As the page does once it has taken the state in.
          boost::asio::post(context, [this, view = std::string(view), number] {
            // Runs later from the queue, hence the copied view name and the check: a posted
            // acknowledgement can still be waiting when TearDown has destroyed the core.
            if (core)
              core->command("view.ack", json{{"view", view}, {"number", number}}.dump(),
                            [](bridge::CommandOutcome) {});
          });
        },
        AppTransports{storage::directStoreFileAccess(),
                      std::make_shared<device::test::FakeDeviceHttp>()});
    settle();
    send("app.ready");
  }

  // Runs until nothing more happens soon.
  void settle() {
    // A context that ran out of work stays stopped until it is restarted. The loop ends when no
    // handler became ready for 50 ms, so timers set further ahead, such as a delayed save, are
    // left pending; waitForFileWith is there for those.
    context.restart();
    while (context.run_one_for(50ms) > 0) {
    }
  }

  bridge::CommandOutcome send(std::string_view name, const json& args = json::object()) {
    std::optional<bridge::CommandOutcome> outcome;
    core->command(name, args.dump(), [&outcome](bridge::CommandOutcome o) { outcome = o; });
    settle();
    // A command that was not answered by the time things went quiet counts as refused, so tests
    // that expect an answer fail cleanly.
    return outcome.value_or(bridge::CommandRefusal{"no reply"});
  }

  // Runs the program until the projects file holds `text`, for at most `limit`.
  bool waitForFileWith(const std::string& text, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      // The file may not exist before the first save, so that is checked before reading. Settling
      // after a hit lets the states that follow the save reach the map, such as the one that takes
      // the banner down.
      if (fs::exists(projectsFile()) && readText(projectsFile()).find(text) != std::string::npos) {
        settle();
        return true;
      }
      context.restart();
      context.run_for(50ms);
    }
    return false;
  }

  std::vector<std::string> roomNames() {
    // A view that was never pushed reads as null, and looping over null gives no names.
    std::vector<std::string> names;
    for (const auto& chip : latest["project"]["labels"]["rooms"]["chips"]) {
      names.push_back(chip["name"]);
    }
    return names;
  }

  void TearDown() override {
    // The core goes first, while the maps its callback writes to still exist: they are declared
    // after it and would otherwise be destroyed before it. Settling then drains the handlers it
    // left behind.
    core.reset();
    settle();
  }

  TemporaryFolder folder;
  boost::asio::io_context context;
  std::optional<AppCore> core;
  // The states as the page holds them after each push.
  test::TakenStates taken;
  std::map<std::string, json> latest;
};

TEST_F(AppCoreStorageTest, AReadOnlyFolderShowsTheBannerKeepsTheEditsAndSavesThemOnceWritable) {
  start();
  send("project.create", {{"value", "Home"}, {"seq", 1}});
  // A successful save first, so that the missing banner is known to be the normal state and the
  // later failure comes from the folder alone.
  ASSERT_TRUE(waitForFileWith("\"Home\"", 10s));
  EXPECT_TRUE(latest["root"]["saveProblem"].is_null());

  ReadOnlyFolder readOnly{dataFolder()};
  if (!readOnly.makeReadOnly()) GTEST_SKIP() << "no way to make a folder read-only here";
  // Two edits while nothing can be saved, so the retry has to bring both and not just the latest.
  send("project.addRoom", {{"value", "Hall"}, {"seq", 2}});
  send("project.addRoom", {{"value", "Attic"}, {"seq", 3}});

  const json banner = latest["root"]["saveProblem"];
  ASSERT_TRUE(banner.is_object());
  const std::string text = banner["text"];
  EXPECT_NE(text.find("projects.json"), std::string::npos) << text;
  // Said in the program's language (English here), not in the system's words.
  EXPECT_TRUE(text.find("(projects.json: the drive is read-only)") != std::string::npos ||
              text.find("(projects.json: access denied)") != std::string::npos)
      << text;
  EXPECT_EQ(roomNames(), (std::vector<std::string>{"Hall", "Attic"}));  // kept in the program
  // The failed saves left the old file in place, without the new room.
  EXPECT_EQ(readText(projectsFile()).find("Hall"), std::string::npos);

  // Writable again: the retry brings every edit to the disk without another change.
  readOnly.makeWritable();
  // Waits for the later edit and then looks for the earlier one in the same file. The long limit
  // leaves time for the program's own retry, as no command is sent to trigger a save.
  ASSERT_TRUE(waitForFileWith("\"Attic\"", 20s));
  EXPECT_NE(readText(projectsFile()).find("\"Hall\""), std::string::npos);
  EXPECT_TRUE(latest["root"]["saveProblem"].is_null());
}

TEST_F(AppCoreStorageTest, ClosingWithUnsavedChangesNamesTheDataFolderOnStandardError) {
  start();
  send("project.create", {{"value", "Home"}, {"seq", 1}});
  ASSERT_TRUE(waitForFileWith("\"Home\"", 10s));
  ReadOnlyFolder readOnly{dataFolder()};
  if (!readOnly.makeReadOnly()) GTEST_SKIP() << "no way to make a folder read-only here";
  send("project.addRoom", {{"value", "Hall"}, {"seq", 2}});

  bool done = false;
  ::testing::internal::CaptureStderr();
  // Standard error is already being captured, since the message is written while finishing. The
  // callback must come although the save cannot succeed. It must also come soon: settle gives up
  // after 50 quiet milliseconds, so sitting out the 5 s limit would leave the flag false.
  core->finish(5s, [&done] { done = true; });
  settle();
  const std::string output = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(done);
  EXPECT_NE(output.find("could not be saved to projects.json in " + dataFolder().string()),
            std::string::npos)
      << output;
}

TEST_F(AppCoreStorageTest, AFileSetAsideAtStartIsNamedInANoticeThatCanBeDismissed) {
  fs::create_directories(dataFolder());
  // JSON that breaks off in the middle, written before the start because that is when the file is
  // read.
  writeText(projectsFile(), "{\"projects\": ");
  start();
  const json notices = latest["root"]["notices"];
  ASSERT_EQ(notices.size(), 1u);
  const std::string text = notices[0]["text"];
  EXPECT_NE(text.find("projects.json.unreadable-"), std::string::npos) << text;
  EXPECT_NE(text.find(dataFolder().string()), std::string::npos) << text;
  EXPECT_EQ(notices[0]["dismissLabel"], "Dismiss");

  // The id comes from the notice as pushed. The result is read from the map again, since the
  // variable above is a copy from before the command.
  send("root.dismissNotice", {{"id", notices[0]["id"]}});
  EXPECT_TRUE(latest["root"]["notices"].empty());
}

TEST_F(AppCoreStorageTest, AHandEditedFileWithOverLongIdsStaysSelectableAndRemovable) {
  const std::string longProject(300, 'p');
  const std::string longRoom(300, 'r');
  // The extra pair of braces around the project and around the room makes each a list with one
  // object. No project is active, so the selection below is a real change.
  json projects = {{"version", 1},
                   {"activeProjectId", nullptr},
                   {"projects",
                    {{{"id", longProject},
                      {"name", "Home"},
                      {"categories", json::array()},
                      {"rooms", {{{"id", longRoom}, {"name", "Hall"}}}},
                      {"devices", json::array()},
                      {"assignments", json::object()}}}}};
  fs::create_directories(dataFolder());
  writeText(projectsFile(), json{{"projects", projects}}.dump());
  start();

  const json options = latest["project"]["projectSelect"]["options"];
  ASSERT_EQ(options.size(), 2u);  // "none" and Home
  // Ids are taken from the pushed state, as the page would do, so the test holds whether or not
  // the program keeps the 300 characters.
  const std::string id = options[1]["value"];
  EXPECT_TRUE(std::holds_alternative<bridge::CommandAnswer>(send("project.select", {{"id", id}})));
  EXPECT_EQ(latest["project"]["projectSelect"]["value"], id);

  // Read only after the selection, because the chips are those of the selected project.
  const json chips = latest["project"]["labels"]["rooms"]["chips"];
  ASSERT_EQ(chips.size(), 1u);
  // The room is removed by the id its chip carries; an answer alone would not do, so the list is
  // checked to be empty as well.
  EXPECT_TRUE(std::holds_alternative<bridge::CommandAnswer>(
      send("project.removeRoom", {{"id", chips[0]["id"]}})));
  EXPECT_TRUE(latest["project"]["labels"]["rooms"]["chips"].empty());
  // The file as it was is kept beside the new one.
  ASSERT_EQ(latest["root"]["notices"].size(), 1u);
  EXPECT_NE(std::string(latest["root"]["notices"][0]["text"]).find("projects.json.repaired-"),
            std::string::npos);
}

}  // namespace
}  // namespace velmora::app
