/*
 * Drives DiscoveryPage from the typed range to the state it draws, with real services over a fake
 * HTTP layer. The fixture owns the event loop, the services and the page; a test fills devices,
 * calls open to create the page, scans, and then reads rows, state or the recorded requests.
 * Commands that reach a device put work on the loop, which must run before their requests and
 * results can be checked. The page reports changes through a callback, which tests hook to see
 * what it shows during a scan, and spoken messages are read from the announcer.
 */
#include "core/view/discovery/discovery_page.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../device/fake_device_http.hpp"
#include "core/device/device_control.hpp"
#include "core/i18n/i18n_service.hpp"
#include "core/loop/spawn_detached.hpp"
#include "core/storage/storage_service.hpp"
#include "core/view/field_limits.hpp"

namespace velmora::view {
namespace {

using bridge::CommandOutcome;
using bridge::CommandRefusal;
using bridge::CommandTable;
using device::test::FakeDeviceHttp;
using device::test::FakeRequest;
using device::test::FakeResponse;
using nlohmann::json;
using namespace std::chrono_literals;
namespace test = device::test;

// A device on the fake network: what it answers to /shelly and to its status request.
struct FakeDevice {
  json identification;
  json status;
};

// The generations identify themselves differently: this one sends type and fw, while gen2 sends
// model, gen and a name.
json gen1(const std::string& mac, const std::string& model, bool auth = false) {
  return {{"type", model}, {"mac", mac}, {"auth", auth}, {"fw", "1.14.0"}};
}
json gen2(const std::string& mac, const std::string& name) {
  return {{"id", "x"}, {"mac", mac}, {"model", "SNSW-001X16EU"}, {"gen", 2}, {"name", name}};
}
// The place in the list is the channel number, so {true, false} is channel 0 on and channel 1 off.
json relays(std::initializer_list<bool> states) {
  auto list = json::array();
  for (const bool on : states) list.push_back({{"ison", on}});
  return {{"relays", list}};
}

net::LocalNetwork network(std::string interface, std::string ip, std::uint8_t prefixLen) {
  return {.interface = std::move(interface),
          .ip = std::move(ip),
          .netmask = "",
          .prefixLen = prefixLen};
}

const std::vector<net::LocalNetwork> LAN{network("eth0", "10.0.0.9", 24)};

// The range field as the state gives it, with its limit and no error.
json rangeField(const std::string& value, int seq) {
  return {{"value", value}, {"seq", seq}, {"maxLength", MAX_RANGE_LENGTH}, {"error", ""}};
}

class DiscoveryPageTest : public ::testing::Test {
 protected:
  // Answers are looked up at request time, so a test can change devices or failStatus between two
  // requests.
  DiscoveryPageTest() {
    http->respond = [this](const FakeRequest& request) { return answer(request); };
  }

  // Plays the network: a host that is not in devices times out, like an unused address. A known
  // host answers /shelly, the status path of either generation, and anything else, such as a
  // switch command, with an empty object.
  FakeResponse answer(const FakeRequest& request) {
    const auto found = devices.find(request.host);
    if (found == devices.end()) return test::noReply(http::HttpErrorCode::TimedOut);
    if (request.target == "/shelly") return test::reply(found->second.identification.dump());
    if (request.target == "/status" || request.target == "/rpc/Shelly.GetStatus") {
      // Failing the status alone leaves identification working, so a device is found while its
      // channels stay unknown.
      if (failStatus) return test::reply(*failStatus);
      return test::reply(found->second.status.dump());
    }
    return test::reply(200, "{}");
  }

  // Creates the page over the given listing and lets it list the networks.
  DiscoveryPage& open(net::LocalNetworksResult networks = LAN,
                      i18n::Language language = i18n::Language::En) {
    // Set before the networks are loaded below, because the discovery service reads it through its
    // callback.
    listing = std::move(networks);
    languages.apply(language);
    // Replaces the page of an earlier call, so a test that loops gets a fresh page for each case
    // while the services carry over.
    page = std::make_unique<DiscoveryPage>(
        context.get_executor(), DiscoveryPageServices{discovery, store, projects, languages, signIn, announcer},
        [this] {
          ++changes;
          if (onChange) onChange();
        });
    test::runToEnd(context, page->loadNetworks());
    return *page;
  }

  // The edit number is fixed at 1; tests that check the echoed seq call setRangeInput themselves.
  void scan(std::string range) {
    page->setRangeInput(std::move(range), 1);
    scanTypedRange();
  }
  // Waits for the scan and then drains whatever it left on the loop, so the status reads of the
  // devices found are done as well.
  void scanTypedRange() {
    test::runToEnd(context, page->scan());
    run();
  }

  // An io_context that ran out of work stays stopped, and without the restart run would return at
  // once.
  void run() {
    context.restart();
    context.run();
  }

  std::vector<std::string> targets() const {
    std::vector<std::string> list;
    for (const auto& request : http->requests) list.push_back(request.host + request.target);
    return list;
  }

  std::vector<std::string> rowIds() const {
    std::vector<std::string> ids;
    for (const auto& row : page->rows()) ids.push_back(row.id);
    return ids;
  }

  // Declared first and so destroyed last, after the services and the page that were given its
  // executor.
  boost::asio::io_context context;
  std::shared_ptr<FakeDeviceHttp> http = std::make_shared<FakeDeviceHttp>();
  std::map<std::string, FakeDevice> devices;
  std::optional<unsigned> failStatus;
  net::LocalNetworksResult listing;
  device::DeviceControl control{http};
  device::DeviceStateStore store{control};
  auth::CredentialService credentials{nullptr};
  SignInForms signIn{credentials, store};
  Announcer announcer;
  // Captures this and reads listing at each call, so open can change the networks after the
  // service was built.
  discovery::DiscoveryService discovery{http, [this] { return listing; }};
  storage::StorageService storage{context.get_executor(), std::nullopt};
  project::ProjectService projects{context.get_executor(), storage};
  std::vector<std::string> noTags;
  i18n::I18nService languages{context.get_executor(), storage, noTags};
  // Declared after the services it is given, so it is destroyed before them.
  std::unique_ptr<DiscoveryPage> page;
  int changes = 0;
  std::function<void()> onChange;
};

TEST_F(DiscoveryPageTest, ScanResetsThenListsDevicesAsFoundAndEndsWithFullProgress) {
  devices["10.0.0.1"] = {gen1("A4:CF:12:00:00:01", "SHSW-25"), relays({true, false})};
  open(net::ListingFailure{"no netlink"});
  EXPECT_EQ(page->error(), "no netlink");

  // What the page shows at each change during the scan.
  std::vector<std::string> seen;
  onChange = [&] {
    std::string line = page->scanning() ? "scanning" : "idle";
    line += " error=" + page->error();
    line += " devices=" + std::to_string(page->devices().size());
    line += page->progress() ? " progress=" + std::to_string(page->progress()->done) + "/" +
                                   std::to_string(page->progress()->total)
                             : " progress=none";
    seen.push_back(line);
  };
  page->setRangeInput(" 10.0.0.0/30 ", 1);
  // Drops anything recorded while typing, so front is the first change of the scan itself.
  seen.clear();
  scanTypedRange();
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen.front(), "scanning error= devices=0 progress=none");
  EXPECT_EQ(seen.back(), "idle error= devices=1 progress=2/2");
  EXPECT_NE(std::find(seen.begin(), seen.end(), "scanning error= devices=1 progress=1/2"),
            seen.end());
  EXPECT_EQ(page->scannedRange(), (net::Ipv4Range{"10.0.0.0", 30}));

  // The found device's status was read right away, so its two channels are rows now.
  const auto rows = page->rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].row.on, true);
  EXPECT_EQ(rows[1].row.on, false);

  // A second scan forgets the first one's devices and progress before it starts.
  devices.clear();
  page->setRangeInput("10.0.0.4/30", 2);
  seen.clear();
  scanTypedRange();
  EXPECT_EQ(seen.front(), "scanning error= devices=0 progress=none");
  EXPECT_TRUE(page->rows().empty());
  const auto state = page->state();
  ASSERT_TRUE(state["emptyResult"].is_object());
  EXPECT_EQ(state["emptyResult"]["title"], "No Shelly found in 10.0.0.4/30. Common causes:");
  EXPECT_EQ(state["emptyResult"]["items"].size(), 3u);
  EXPECT_EQ(state["progressText"], "2 / 2");
}

// The choice itself is a table in scan_settings_test; here the page hands it its networks.
TEST_F(DiscoveryPageTest, ScanSettingsFollowWhetherTheRangeIsInsideAListedNetwork) {
  struct Case {
    const char* range;
    std::vector<net::LocalNetwork> networks;
    std::chrono::milliseconds timeLimit;
  };
  // The networks stay the same and the range moves: inside a listed network a request gets 300 ms,
  // outside it 1000 ms.
  const Case cases[] = {
      {"10.0.0.0/30", LAN, 300ms},
      {"10.0.1.0/30", LAN, 1000ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    http->requests.clear();
    open(c.networks);
    scan(c.range);
    // Nobody answers, so the two addresses cause one identification request each and no status
    // reads.
    ASSERT_EQ(http->requests.size(), 2u);
    EXPECT_EQ(http->requests[0].timeLimit, c.timeLimit);
  }
}

// An exception from the change callback plays a failure in the middle of a scan. It must end the
// scan and become the page's error, or the page would go on showing a running scan.
TEST_F(DiscoveryPageTest, AFailingScanShowsItsTextAndEndsScanning) {
  open();
  bool thrown = false;
  onChange = [&] {
    // Throws once, as soon as there is progress. The flag is set before the throw, so later
    // changes, such as the one that shows the error, get through.
    if (page->progress() && !std::exchange(thrown, true)) {
      throw std::runtime_error("progress display failed");
    }
  };
  scan("10.0.0.0/30");
  EXPECT_FALSE(page->scanning());
  EXPECT_EQ(page->error(), "progress display failed");
  EXPECT_EQ(page->state()["error"], "progress display failed");
  EXPECT_EQ(announcer.text(), "progress display failed") << "the failure is said, not a count";
}

// Covers two refusals: by the range, where no request leaves, and by a running scan, which the
// fake holds open so that the state in the middle can be read.
TEST_F(DiscoveryPageTest, ScanIsRefusedWhileRunningOrForARangeThatCannotBeScanned) {
  open();
  for (const char* range : {"", "8.8.8.0/24", "10.0.0.0/31", "10.0.0.0/16", "10.0.0"}) {
    SCOPED_TRACE(range);
    page->setRangeInput(range, 1);
    EXPECT_FALSE(page->canScan());
    // Called although canScan is false, to show that scan itself refuses and does not rely on the
    // disabled button.
    test::runToEnd(context, page->scan());
    EXPECT_FALSE(page->scannedRange());
  }
  EXPECT_TRUE(http->requests.empty());

  page->setRangeInput("8.8.8.0/24", 4);
  EXPECT_EQ(page->state()["rangeHint"],
            "Private networks only: 10.x, 172.16–31.x, 192.168.x or 100.64–127.x.");
  EXPECT_EQ(page->state()["range"], rangeField("8.8.8.0/24", 4));

  // Leaves requests unanswered until release, which freezes the scan with both addresses of the
  // /30 asked.
  http->hold = true;
  page->setRangeInput("10.0.0.0/30", 5);
  // Detached, since this scan cannot finish while its replies are held.
  loop::spawnDetached(context.get_executor(), page->scan());
  test::runReady(context);
  ASSERT_TRUE(page->scanning());
  const auto state = page->state();
  // Busy rather than only disabled: the page keeps the button focusable while the scan runs.
  EXPECT_EQ(state["scanButton"],
            (json{{"text", "Searching …"}, {"disabled", true}, {"busy", true}}));
  EXPECT_TRUE(state["rangeDisabled"]);
  EXPECT_EQ(state["rangeHint"], "");
  // The refused scan must finish with nothing released, while the first one is still waiting.
  const auto second = test::start(context, page->scan());
  test::runReady(context);
  EXPECT_TRUE(second->finished);
  EXPECT_EQ(http->requests.size(), 2u) << "a second scan while one runs sends nothing";
  http->release(0, test::noReply(http::HttpErrorCode::TimedOut));
  http->release(1, test::noReply(http::HttpErrorCode::TimedOut));
  run();
  EXPECT_FALSE(page->scanning());
}

TEST_F(DiscoveryPageTest, PresetsOfferTheNetworksAndFillTheFieldWithTheFirstUsableOne) {
  open(std::vector{network("Ethernet", "192.168.1.23", 24), network("VPN", "10.8.0.2", 32)},
       i18n::Language::De);
  EXPECT_EQ(page->rangeInput(), "192.168.1.0/24");
  auto presets = page->state()["presets"];
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(presets[0], (json{{"cidr", "192.168.1.0/24"},
                              {"label", "Ethernet — 192.168.1.0/24"},
                              {"reason", ""},
                              {"title", "192.168.1.0/24"},
                              {"active", true},
                              {"disabled", false}}));
  EXPECT_EQ(presets[1], (json{{"cidr", "10.8.0.2/32"},
                              {"label", "VPN — 10.8.0.2/32"},
                              {"reason", "(keine Geräteadressen)"},
                              {"title", "Nicht scannbar: keine Geräteadressen"},
                              {"active", false},
                              {"disabled", true}}));

  struct Case {
    const char* typed;
    bool active;
  };
  for (const auto& c : {Case{" 192.168.1.0/24\t", true}, Case{"192.168.1.77", false}}) {
    SCOPED_TRACE(c.typed);
    page->setRangeInput(c.typed, 2);
    EXPECT_EQ(page->state()["presets"][0]["active"], c.active);
  }

  page->usePreset("10.8.0.2/32");
  EXPECT_EQ(page->rangeInput(), "192.168.1.77") << "a disabled preset does nothing";
  page->usePreset("10.9.9.0/24");
  EXPECT_EQ(page->rangeInput(), "192.168.1.77") << "nor does a range that is no preset";
  page->usePreset("192.168.1.0/24");
  EXPECT_EQ(page->rangeInput(), "192.168.1.0/24");
  EXPECT_EQ(page->state()["range"]["seq"], 2) << "the core's own change echoes the last edit";
}

// An empty list, a list without a usable network and a failed listing all leave the field empty
// with the same range hint. They differ in the extra text: the empty list says that no networks
// were found, and the failure sets the error.
TEST_F(DiscoveryPageTest, WithoutUsablePresetsTheFieldStaysEmptyWithItsHints) {
  struct Case {
    const char* what;
    net::LocalNetworksResult listing;
    const char* error;
    const char* noNetworksHint;
  };
  const Case cases[] = {
      {"no networks", std::vector<net::LocalNetwork>{}, "",
       "No local networks found — enter a range manually."},
      {"only unusable", std::vector{network("VPN", "10.8.0.2", 32), network("big", "10.0.0.5", 8)},
       "", ""},
      {"listing failed", net::ListingFailure{"cannot list"}, "cannot list", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.listing);
    const auto state = page->state();
    EXPECT_EQ(state["range"]["value"], "");
    EXPECT_EQ(state["rangeHint"], "Enter a range, e.g. 192.168.1.0/24");
    EXPECT_EQ(state["error"], c.error);
    EXPECT_EQ(state["noNetworksHint"], c.noNetworksHint);
  }
}

// Whether an empty field is invalid depends on what came before: it is fine after an edit and
// wrong after a scan was asked for. The steps therefore run in order on one page.
TEST_F(DiscoveryPageTest, AnEmptyFieldIsMarkedInvalidOnlyOnceAScanIsAskedForWithIt) {
  open(std::vector<net::LocalNetwork>{});
  const auto hint = "Enter a range, e.g. 192.168.1.0/24";
  auto state = page->state();
  EXPECT_EQ(state["rangeHint"], hint) << "the hint still says what to enter";
  EXPECT_EQ(state["rangeInvalid"], false) << "nothing was typed or asked for yet";
  EXPECT_EQ(state["scanButton"]["disabled"], true);

  struct Step {
    const char* typed;  // none: a scan is asked for with the field as it is
    bool invalid;
  };
  const Step steps[] = {
      {"10.0.0", true},   // a typed range that cannot be scanned is marked at once
      {" \t", false},     // emptied again: no mistake yet
      {nullptr, true},    // a scan asked for with it makes the empty field one
      {"", false},        // any edit forgets that request
      {nullptr, true},
      {"10.0.0.0/30", false},
  };
  std::int64_t seq = 1;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed ? step.typed : "scan");
    if (step.typed) {
      page->setRangeInput(step.typed, seq++);
    } else {
      test::runToEnd(context, page->scan());
      EXPECT_FALSE(page->scannedRange());
    }
    EXPECT_EQ(page->state()["rangeInvalid"], step.invalid);
  }
  EXPECT_TRUE(http->requests.empty());
}

// The two relays make the first device rows 0 and 1, and the second device is row 2. Adding works
// on a whole device, so row 1 gets no slot.
TEST_F(DiscoveryPageTest, OnlyTheFirstRowOfADeviceCarriesTheAddButtonOrTheAddedMark) {
  devices["10.0.0.1"] = {gen1("A4:CF:12:00:00:01", "SHSW-25"), relays({true, false})};
  devices["10.0.0.2"] = {gen1("A4:CF:12:00:00:02", "SHSW-1"), relays({false})};
  open();
  scan("10.0.0.0/30");

  auto rows = page->state()["rows"];
  ASSERT_EQ(rows.size(), 3u);
  const json addDisabled = {{"kind", "add"},
                            {"text", "Add to project"},
                            {"disabled", true},
                            {"title",
                             "No active project — create one on the “Project” tab, then found "
                             "devices can be added."}};
  EXPECT_EQ(rows[0]["slot"], addDisabled);
  EXPECT_EQ(rows[1]["slot"], nullptr);
  EXPECT_EQ(page->state()["projectHint"], addDisabled["title"]);

  projects.createProject("Home");
  // Goes to the project service directly and not through the page, so the mark must come from the
  // project as it is when state is read.
  projects.addDevice(page->devices()[1], {0});
  rows = page->state()["rows"];
  EXPECT_EQ(
      rows[0]["slot"],
      (json{{"kind", "add"}, {"text", "Add to project"}, {"disabled", false}, {"title", ""}}));
  EXPECT_EQ(rows[2]["slot"], (json{{"kind", "added"}, {"text", "✓ In project"}}));
  EXPECT_EQ(page->state()["projectHint"], "");
}

// What is saved depends on the status at the time of adding. Both reads fail during the scan, then
// the first device alone is refreshed, so it is saved with channels 0 and 1 and the other with
// none.
TEST_F(DiscoveryPageTest, AddToProjectSavesTheChannelsOfTheStatusOrNone) {
  devices["10.0.0.1"] = {gen1("A4:CF:12:00:00:01", "SHSW-25"), relays({true, false})};
  devices["10.0.0.2"] = {gen1("A4:CF:12:00:00:02", "SHSW-1"), relays({false})};
  open();
  failStatus = 500;
  scan("10.0.0.0/30");
  failStatus.reset();
  projects.createProject("Home");
  test::runToEnd(context, page->refresh(page->devices()[0]));

  const auto rows = page->rows();
  ASSERT_EQ(rows.size(), 3u);
  page->addToProject(rows[0].id);
  page->addToProject(rows[2].id);
  const auto saved = projects.devices();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].channelIds, (std::vector<int>{0, 1}));
  EXPECT_EQ(saved[1].channelIds, std::vector<int>{}) << "its status read failed";
}

// Commands name a row by id, and the page finds the device and channel behind it. An id without a
// row, or a switch command for a row without a channel, must send nothing, because a click can
// arrive after the list has changed.
TEST_F(DiscoveryPageTest, RowCommandsReachTheRowsDeviceAndIgnoreVanishedRows) {
  devices["10.0.0.1"] = {gen1("A4:CF:12:00:00:01", "SHSW-25"), relays({true, false})};
  // Reports a temperature component and no switch, so its status is known but gives a single row
  // without a channel.
  devices["10.0.0.2"] = {gen2("A8:03:2A:00:00:02", "Garage"), {{"temperature:0", json::object()}}};
  open();
  scan("10.0.0.0/30");
  const auto rows = page->rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].row.channelId, std::nullopt);
  // Marks where the scan's own requests end, so the comparison below covers just those of the
  // commands.
  const auto before = http->requests.size();

  // Row 1 is channel 1. The switch command is followed by a fresh status read, which accounts for
  // the second request expected below.
  page->switchChannel(rows[1].id, device::SwitchAction::Toggle);
  run();
  // A retry reads the status again and needs no channel, so it works on this row while switching
  // it does not.
  page->retry(rows[2].id);
  run();
  page->switchChannel(rows[2].id, device::SwitchAction::On);
  page->switchChannel("1/NOSUCHDEVICE:0", device::SwitchAction::On);
  page->retry("99/A4CF12000001:0");
  page->addToProject("nothing");
  run();
  const auto all = targets();
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
            (std::vector<std::string>{"10.0.0.1/relay/1?turn=toggle", "10.0.0.1/status",
                                      "10.0.0.2/rpc/Shelly.GetStatus"}));

  // The rows of the first scan are gone after the next one, so their ids name nothing.
  scan("10.0.0.0/30");
  // The devices are the same as before, so the old id fails because its scan is over and not
  // because the device is gone.
  const auto sent = http->requests.size();
  page->switchChannel(rows[0].id, device::SwitchAction::On);
  run();
  EXPECT_EQ(http->requests.size(), sent);
}

// Both addresses report one MAC and so give the same entity key. Commands look rows up by id, so
// the id needs more than that key to reach the right address.
TEST_F(DiscoveryPageTest, RowIdsStayUniqueWhenOneMacIsListedTwice) {
  devices["10.0.0.1"] = {gen1("A4:CF:12:00:00:01", "SHSW-1"), relays({true})};
  devices["10.0.0.2"] = {gen1("A4:CF:12:00:00:01", "SHSW-1"), relays({true})};
  open();
  scan("10.0.0.0/30");
  const auto ids = rowIds();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]);
  const auto rows = page->rows();
  EXPECT_EQ(rows[0].row.entityKey, rows[1].row.entityKey);
}

TEST_F(DiscoveryPageTest, ARangeLongerThanItsFieldIsShownAsTooLongAndNotScanned) {
  open();
  // Eleven characters and 256 blanks make 267. Trimmed, this would be a valid range, so the limit
  // must apply to the text as typed.
  const std::string tooLong = "10.0.0.0/24" + std::string(MAX_RANGE_LENGTH, ' ');
  page->setRangeInput(tooLong, 7);
  const json state = page->state();
  EXPECT_EQ(state["range"], rangeField(tooLong, 7));  // kept as typed
  EXPECT_EQ(state["rangeHint"], "Too long: at most 256 characters.");
  EXPECT_TRUE(state["scanButton"]["disabled"]);
  scanTypedRange();
  EXPECT_TRUE(http->requests.empty());
}

// A wrong type, a negative seq, an unknown action, an extra field or an oversized value is
// refused. Well-formed arguments are accepted even when they name no existing row, since such a
// command simply does nothing.
TEST_F(DiscoveryPageTest, CommandsCheckTheirArguments) {
  open();
  CommandTable table;
  page->registerCommands(table);
  struct Case {
    const char* command;
    json args;
    bool refused;
  };
  const Case cases[] = {
      {"discovery.setRange", {{"value", "10.0.0.0/24"}, {"seq", 3}}, false},
      {"discovery.setRange", {{"value", std::string(MAX_FIELD_ARGUMENT_BYTES + 1, '1')}, {"seq", 4}},
       true},
      {"discovery.setRange", {{"value", "10.0.0.0/24"}, {"seq", -1}}, true},
      {"discovery.switch", {{"row", "1/AB:0"}, {"action", "blink"}}, true},
      {"discovery.switch", {{"row", "1/AB:0"}, {"action", "on"}}, false},
      {"discovery.retry", {{"row", 5}}, true},
      {"discovery.add", {{"row", "x"}, {"extra", 1}}, true},
      {"discovery.usePreset", {{"cidr", "10.0.0.0/24"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.args.dump());
    // Stays empty if the command does not answer before dispatch returns, which the assertion
    // below catches.
    std::optional<CommandOutcome> outcome;
    table.dispatch(c.command, c.args, [&](CommandOutcome o) { outcome = std::move(o); });
    ASSERT_TRUE(outcome);
    EXPECT_EQ(std::holds_alternative<CommandRefusal>(*outcome), c.refused);
  }
  // The refused edits, with seq 4 and -1, must leave the field as the first command set it.
  EXPECT_EQ(page->state()["range"], rangeField("10.0.0.0/24", 3));
}

TEST_F(DiscoveryPageTest, AScanAnnouncesItsStartItsQuartersAndTheNumberFound) {
  devices["10.0.0.3"] = {gen1("A4:CF:12:00:00:03", "SHSW-1"), relays({true})};
  open();
  std::vector<std::string> heard;
  const auto listening = announcer.subscribe([&] { heard.push_back(announcer.text()); });
  // One of six is 17% and two are 33%, so no count hits 25% exactly and the message names the
  // quarter that was passed. The same goes for 75%, which lies between four and five addresses.
  scan("10.0.0.0/29");  // six addresses
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "Scan of 10.0.0.0/29 started.", "25% of the addresses checked.",
                       "50% of the addresses checked.", "75% of the addresses checked.",
                       "Scan finished. Devices found: 1."}));
  EXPECT_EQ(page->state()["rangeInvalid"], false);
  page->setRangeInput("8.8.8.0/24", 2);
  EXPECT_EQ(page->state()["rangeInvalid"], true) << "the field is marked while its hint shows";
}

// Success is silent and failure is spoken. The message starts with the row's label, since a
// listener cannot see which row it belongs to.
TEST_F(DiscoveryPageTest, ARequestTheUserStartedAnnouncesItsFailureWithTheRowsName) {
  devices["10.0.0.1"] = {gen1("A4:CF:12:00:00:01", "SHSW-25"), relays({true, false})};
  open();
  scan("10.0.0.0/30");
  std::vector<std::string> heard;
  // Subscribed after the scan, so its start and finish messages are not recorded.
  const auto listening = announcer.subscribe([&] { heard.push_back(announcer.text()); });
  const auto rows = page->rows();
  page->switchChannel(rows[1].id, device::SwitchAction::On);
  run();
  EXPECT_EQ(heard, std::vector<std::string>{}) << "a request that worked says nothing";

  failStatus = 500;
  page->retry(rows[1].id);
  run();
  EXPECT_EQ(heard, std::vector<std::string>{rows[1].row.label +
                                            ": Device responded with HTTP 500."});
}

}  // namespace
}  // namespace velmora::view
