// velmora-cli from its arguments to its output, against a small fake device: the cover and light
// commands send one request, read the device back and report what it said.
#include "cli/run_cli.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::cli {
namespace {

// A first-generation roller and dimmer in one: its identification, a status with a cover, a
// light and a meter, and 200 for every other request, each of which it records.
class FakeDevice final : public device::DeviceHttp {
 public:
  // The flag ends up as "auth" in the /shelly reply, which is how the command learns that a
  // password is needed.
  explicit FakeDevice(bool authEnabled = false) : m_authEnabled(authEnabled) {}

  // Request targets in order of arrival. The list is not cleared between runs, so a test that
  // checks it needs a fresh device.
  std::vector<std::string> targets;

  // Another address fails to connect before anything is recorded, so targets holds only what
  // reached this device. The timeout and the last argument are ignored, which means that the fake
  // never refuses a request for want of a password.
  boost::asio::awaitable<http::HttpResult<std::unique_ptr<device::DeviceReply>>> get(
      net::Ipv4Address address, std::string target, std::chrono::milliseconds,
      std::string) override {
    if (net::formatIpv4(address) != "10.77.0.13") {
      co_return http::HttpError{http::HttpErrorCode::ConnectFailed, std::nullopt};
    }
    targets.push_back(target);
    if (target == "/shelly") {
      co_return reply(200, {{"type", "SHSW-25"},
                            {"mac", "E8DB84D44413"},
                            {"auth", m_authEnabled},
                            {"fw", "20230913-112003/v1.14.0-gcb84623"}});
    }
    if (target == "/status") co_return reply(200, status());
    co_return reply(200, nlohmann::json::object());
  }

 private:
  // The same state whatever was commanded before: cover stopped at 50, light on at 70. Output that
  // echoed the command instead of the reading would therefore differ. The extra pair of braces
  // matters, as it makes the value an array holding one object, where a single pair fewer would
  // give a bare object.
  static nlohmann::json status() {
    return {{"rollers",
             {{{"state", "stop"}, {"positioning", true}, {"current_pos", 50}, {"power", 0.0}}}},
            {"lights", {{{"ison", true}, {"brightness", 70}}}},
            {"emeters", {{{"power", 230.5}}}}};
  }

  // A finished reply held in memory: the body is complete from the start, so both byte counts are
  // its full size, and there are no authentication challenges.
  class Reply final : public device::DeviceReply {
   public:
    Reply(unsigned status, std::string body) : m_status(status), m_body(std::move(body)) {}
    unsigned status() const override { return m_status; }
    std::vector<std::string> challenges() const override { return {}; }
    boost::asio::awaitable<http::HttpResult<std::string>> readBody() override { co_return m_body; }
    std::size_t bytesRead() const override { return m_body.size(); }
    std::size_t bytesHeld() const override { return m_body.size(); }

   private:
    unsigned m_status;
    std::string m_body;
  };

  static std::unique_ptr<device::DeviceReply> reply(unsigned status, const nlohmann::json& body) {
    return std::make_unique<Reply>(status, body.dump());
  }

  bool m_authEnabled;
};

// What one call of runCli leaves behind, with standard output and error kept apart so that tests
// can require one of them to be empty.
struct Run {
  ExitStatus status;
  std::string out;
  std::string err;
};

// Runs the command in memory. The language is set to English because the tests compare messages,
// standard input is empty, and without a data folder the environment names no place for saved
// projects. The caller keeps its own pointer to the device to read the recorded targets
// afterwards.
Run run(std::vector<std::string_view> arguments, const std::shared_ptr<FakeDevice>& device,
        std::optional<std::filesystem::path> dataFolder = std::nullopt) {
  CliEnvironment environment;
  environment.preferredLanguages = {"en"};
  environment.dataFolder = std::move(dataFolder);
  environment.deviceHttp = device;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const auto status = runCli(arguments, environment, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(RunCli, CoverAndLightSendOneRequestAndReportTheStateReadBack) {
  struct Case {
    const char* name;
    std::vector<std::string_view> arguments;
    std::string commandPrefix;  // how the request that changes the channel begins
    std::string out;
  };
  // The cover is sent to 40 but must be reported at 50, the position in the fake's status; this
  // tells a state read back from a repeated argument.
  const Case cases[] = {
      {"a cover to a position",
       {"cover", "10.77.0.13", "0", "40"},
       "/roller/0?",
       "10.77.0.13  E8DB84D44413  cover 0  Stopped  Position 50%  0 W\n"},
      {"a light at a brightness",
       {"light", "10.77.0.13", "0", "70"},
       "/light/0?",
       "10.77.0.13  E8DB84D44413  light 0  On  Brightness 70%\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto device = std::make_shared<FakeDevice>();
    const auto result = run(c.arguments, device);
    EXPECT_EQ(result.status, ExitStatus::success) << result.err;
    EXPECT_EQ(result.out, c.out);
    // Identify, change, read back. The count is asserted first because the lines below index the
    // list, and it also rules out a repeated command.
    ASSERT_EQ(device->targets.size(), 3u);
    EXPECT_EQ(device->targets[0], "/shelly");
    // Only the path and the start of the query are compared; the parameters after the question
    // mark are left open.
    EXPECT_TRUE(device->targets[1].starts_with(c.commandPrefix)) << device->targets[1];
    EXPECT_EQ(device->targets[2], "/status");
  }
}

TEST(RunCli, CoverAndLightInJson) {
  const auto device = std::make_shared<FakeDevice>();
  const auto light = run({"--json", "light", "10.77.0.13", "0", "off"}, device);
  ASSERT_EQ(light.status, ExitStatus::success) << light.err;
  const auto document = nlohmann::json::parse(light.out);
  // "action" and the outer "brightness" describe the request, and "off" carries no brightness,
  // hence null. The "light" object describes the reading, so it still says on at 70, and its power
  // is null because the fake reports none for lights.
  EXPECT_EQ(document.at("action"), "off");
  EXPECT_EQ(document.at("brightness"), nullptr);
  EXPECT_EQ(document.at("light"),
            nlohmann::json::parse(R"({"id":0,"on":true,"brightness":70,"power":null})"));
  // The single entry under "emeters" in the fake's status.
  EXPECT_EQ(document.at("device").at("status").at("meters").size(), 1u);

  const auto cover = run({"--json", "cover", "10.77.0.13", "0", "stop"}, device);
  ASSERT_EQ(cover.status, ExitStatus::success) << cover.err;
  // The device's word "stop" is translated to "stopped" in the JSON.
  EXPECT_EQ(nlohmann::json::parse(cover.out).at("cover").at("state"), "stopped");
}

TEST(RunCli, NothingIsSentForAUsageErrorOrWithoutAKnownPassword) {
  struct Case {
    const char* name;
    std::vector<std::string_view> arguments;
    bool authEnabled;
    ExitStatus status;
    std::vector<std::string> targets;
    std::string firstErrorLine;
  };
  // A usage error must leave targets empty, so the arguments are judged before even /shelly is
  // asked. A protected device can only be recognised from its /shelly reply, so that one request
  // is allowed, but no command may follow it.
  const Case cases[] = {
      {"a position beyond 100",
       {"cover", "10.77.0.13", "0", "101"},
       false,
       ExitStatus::usage,
       {},
       "The action is open, close, stop or a position from 0 to 100, not \u201c101\u201d."},
      {"a word for a brightness",
       {"light", "10.77.0.13", "0", "dim"},
       false,
       ExitStatus::usage,
       {},
       "The action is on, off, toggle or a brightness from 0 to 100, not \u201cdim\u201d."},
      {"a protected device",
       {"cover", "10.77.0.13", "0", "open"},
       true,
       ExitStatus::failure,
       {"/shelly"},
       "Password protected \u2014 no password is known for it: sign in once in the window and "
       "let it remember the password, or give one with --password-stdin."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto device = std::make_shared<FakeDevice>(c.authEnabled);
    const auto result = run(c.arguments, device);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(device->targets, c.targets);
    // Only the first line is compared, so further help may follow. Without a line break find gives
    // npos and substr returns the whole text.
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.firstErrorLine);
  }
}

// The window's projects file, in a folder of the test's own.
class ProjectFolder {
 public:
  // Has to be constructed inside a running test, because the folder is named after the current
  // one; outside, current_test_info() is null. The test name keeps the folders of different tests
  // apart.
  explicit ProjectFolder(const std::string& projects) {
    m_path =
        std::filesystem::temp_directory_path() /
        ("velmora-cli-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_path);
    // The temporary stream is closed at the end of this statement, so the file is fully written
    // before a command reads it.
    std::ofstream(m_path / "projects.json") << projects;
  }
  // A copy would share the path, and the first destructor to run would delete the folder under the
  // other.
  ProjectFolder(const ProjectFolder&) = delete;
  ProjectFolder& operator=(const ProjectFolder&) = delete;
  ~ProjectFolder() { std::filesystem::remove_all(m_path); }
  [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

TEST(RunCli, ACoverAndALightByTheirNamesInAProject) {
  const ProjectFolder folder(R"({"projects": {"version": 1, "activeProjectId": "home-1",
    "projects": [{"id": "home-1", "name": "Home", "rooms": [], "categories": [],
      "devices": [{"mac": "E8DB84D44413", "ip": "10.77.0.13", "generation": 1,
                   "model": "SHSW-25", "vendorId": "shelly", "name": "Terrace",
                   "authEnabled": false, "firmware": null, "channelIds": [],
                   "coverIds": [0], "lightIds": [0]}],
      "assignments": {"E8DB84D44413:cover:0": {"name": "Blinds", "roomId": null,
                                               "categoryId": null},
                      "E8DB84D44413:light:0": {"name": "Lamp", "roomId": null,
                                               "categoryId": null}}}]}})");
  const auto device = std::make_shared<FakeDevice>();
  // The name takes the place of address and number. The output begins with the address, MAC and
  // id, which shows what the name was resolved to.
  const auto cover = run({"cover", "--project", "Home", "Blinds", "close"}, device, folder.path());
  EXPECT_EQ(cover.status, ExitStatus::success) << cover.err;
  EXPECT_TRUE(cover.out.starts_with("10.77.0.13  E8DB84D44413  cover 0  ")) << cover.out;
  const auto light = run({"light", "--project", "Home", "Lamp", "on"}, device, folder.path());
  EXPECT_EQ(light.status, ExitStatus::success) << light.err;
  EXPECT_TRUE(light.out.starts_with("10.77.0.13  E8DB84D44413  light 0  ")) << light.out;
  // The cover's name is not a light's.
  const auto wrong = run({"light", "--project", "Home", "Blinds", "on"}, device, folder.path());
  EXPECT_EQ(wrong.status, ExitStatus::usage);
  EXPECT_TRUE(wrong.err.starts_with(
      "No channel is named \u201cBlinds\u201d in the project Home. Channels: Lamp\n"))
      << wrong.err;
}

}  // namespace
}  // namespace velmora::cli
