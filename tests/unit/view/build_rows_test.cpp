/*
 * Checks buildRows, which turns a list of discovered devices and a RowContext into display rows:
 * one for each distinct channel and meter, or one for the device itself when it has neither. Each
 * test fills a context with in-memory callbacks and plain data, then compares the keys, labels,
 * states and texts that come back. The context decides what is known: a status comes first, saved
 * channels fill in while there is none, and a project can override labels. Tests share no state,
 * as the helpers return devices and contexts by value.
 */
#include "core/view/rows/build_rows.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/device/device_error.hpp"
#include "core/i18n/translator.hpp"

namespace velmora::view {
namespace {

using device::Channel;
using device::DeviceState;
using device::DeviceStateError;
using device::DeviceStatus;
using device::DiscoveredDevice;
using i18n::Language;
using project::Assignment;
using project::Project;

constexpr std::string_view MAC = "001122AABBCC";
using States = std::map<std::string, DeviceState, std::less<>>;

// The name is optional because the label falls back to the address, 192.168.1.20. The default
// model counts as a Switch, so a test that needs another kind passes its own model.
DiscoveredDevice makeDevice(std::string_view mac, std::optional<std::string> name,
                            std::string model = "SNSW-001X16EU") {
  return {.ip = "192.168.1.20",
          .generation = 2,
          .model = std::move(model),
          .mac = std::string(mac),
          .name = std::move(name),
          .authEnabled = false,
          .firmware = std::nullopt};
}

DeviceState known(std::vector<Channel> channels) {
  return {.status = DeviceStatus{std::move(channels), {}},
          .busy = false,
          .error = std::nullopt,
          .locked = false};
}

// An error without a status is the case in which saved channels may stand in for the lost reading.
// known({}) differs from it: there the status exists and says that there are no channels.
DeviceState failed(DeviceStateError error) {
  return {.status = std::nullopt, .busy = false, .error = std::move(error), .locked = false};
}

// Leaves savedChannels, project, vendorId and saved at their defaults, so a test sets just the
// ones it is about.
RowContext contextOf(States states, Language language = Language::En) {
  RowContext context;
  // The lambda owns the map, since it lives on in the returned context. The transparent
  // std::less<> lets find take the string_view without building a string.
  context.state = [states = std::move(states)](std::string_view mac) {
    const auto found = states.find(mac);
    // A MAC that is not in the map counts as never read, so contextOf({}) describes devices about
    // which nothing is known yet.
    return found == states.end() ? device::initialDeviceState() : found->second;
  };
  context.t = i18n::translatorFor(language);
  return context;
}

// Takes the context by value and gives it back changed, so calls can be nested. The numbers go
// into the first of the three ChannelIds lists, the one for switches; the other two hold covers
// and lights.
RowContext withSavedChannels(RowContext context, std::vector<int> channels) {
  context.savedChannels = [channels = std::move(channels)](std::string_view mac) {
    return mac == MAC ? device::ChannelIds{channels, {}, {}} : device::ChannelIds{};
  };
  return context;
}

std::vector<DeviceRow> rowsOf(const DiscoveredDevice& device, const RowContext& context) {
  return buildRows(std::vector{device}, context);
}

// The entity keys, labels and channel states of the rows, compared as a whole.
struct Summary {
  // The three lists run in parallel: index i in each describes row i, so comparing summaries also
  // checks the order of the rows.
  std::vector<std::string> keys;
  std::vector<std::string> labels;
  std::vector<std::optional<bool>> on;

  friend bool operator==(const Summary&, const Summary&) = default;
};

Summary summarize(const std::vector<DeviceRow>& rows) {
  Summary summary;
  for (const auto& row : rows) {
    summary.keys.push_back(row.entityKey);
    summary.labels.push_back(row.label);
    summary.on.push_back(row.on);
  }
  return summary;
}

// With neither a status nor saved channels the device still gets a row, keyed by its bare MAC, so
// it stays in the list before its first read.
TEST(BuildRows, DeviceWithoutChannelsStandsForItself) {
  for (const auto& [name, label] :
       {std::pair<std::optional<std::string>, std::string>{"Hall", "Hall"},
        {std::nullopt, "192.168.1.20"}}) {
    SCOPED_TRACE(label);
    const DiscoveredDevice device = makeDevice(MAC, name);
    const auto rows = rowsOf(device, contextOf({}));
    ASSERT_EQ(rows.size(), 1u);
    const DeviceRow& row = rows[0];
    EXPECT_EQ(row.entityKey, MAC);
    EXPECT_EQ(row.device, device);
    EXPECT_EQ(row.channelId, std::nullopt);
    EXPECT_EQ(row.on, std::nullopt);
    EXPECT_EQ(row.state, device::initialDeviceState());
    EXPECT_EQ(row.channelLabel, "");
    EXPECT_EQ(row.label, label);
    EXPECT_EQ(row.errorText, "");
    EXPECT_EQ(row.assignment, std::nullopt);
    EXPECT_EQ(row.vendor, device::vendorById("shelly"));
    EXPECT_EQ(row.kind, device::DeviceKind::Switch);
    EXPECT_EQ(row.photo, std::nullopt);
    EXPECT_FALSE(row.saved);
  }
}

TEST(BuildRows, OneRowPerStatusChannelLabelledInTheCurrentLanguage) {
  // Labels count from 1 while ids count from 0, so the largest int is the edge case: id 2147483647
  // must read Channel 2147483648, which no longer fits a 32-bit int.
  constexpr int LAST = std::numeric_limits<int>::max();
  const std::string key0 = std::string(MAC) + ":0";
  const std::string key1 = std::string(MAC) + ":1";
  struct Case {
    std::string_view title;
    Language language;
    std::vector<Channel> channels;
    Summary expected;
  };
  const Case cases[] = {
      {"one channel", Language::En, {{0, true}}, {{key0}, {"Hall"}, {true}}},
      {"two channels",
       Language::En,
       {{0, true}, {1, false}},
       {{key0, key1}, {"Hall \u00B7 Channel 1", "Hall \u00B7 Channel 2"}, {true, false}}},
      {"German",
       Language::De,
       {{0, true}, {1, false}},
       {{key0, key1}, {"Hall \u00B7 Kanal 1", "Hall \u00B7 Kanal 2"}, {true, false}}},
      {"numbered by id, not position",
       Language::En,
       {{0, false}, {2, true}},
       {{key0, std::string(MAC) + ":2"},
        {"Hall \u00B7 Channel 1", "Hall \u00B7 Channel 3"},
        {false, true}}},
      {"largest channel number",
       Language::En,
       {{0, false}, {LAST, true}},
       {{key0, std::string(MAC) + ":2147483647"},
        {"Hall \u00B7 Channel 1", "Hall \u00B7 Channel 2147483648"},
        {false, true}}},
      {"a channel named twice is shown once, as first named",
       Language::En,
       {{0, true}, {0, false}, {1, false}},
       {{key0, key1}, {"Hall \u00B7 Channel 1", "Hall \u00B7 Channel 2"}, {true, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title));
    const auto rows = rowsOf(makeDevice(MAC, "Hall"),
                             contextOf({{std::string(MAC), known(c.channels)}}, c.language));
    EXPECT_EQ(summarize(rows), c.expected);
    for (const auto& row : rows) {
      // The channel part appears just when there is more than one row: one channel reads Hall, two
      // read Hall with Channel 1 and Channel 2. The expected keys give the count, so a channel
      // named twice counts once.
      EXPECT_EQ(row.channelLabel.empty(), c.expected.keys.size() == 1);
      EXPECT_EQ(row.state, known(c.channels));
    }
  }
}

// A status decides even when it lists no channels: saved numbers 0 and 1 are ignored then. Without
// a status they give rows with an unknown state, since a saved number says that a channel exists
// but not whether it is on.
TEST(BuildRows, SavedChannelsStandInOnlyWhileThereIsNoStatus) {
  const std::string mac(MAC);
  struct Case {
    std::string_view title;
    States states;
    // Without a value the context gets no savedChannels callback at all, which differs from a
    // callback that answers with empty lists.
    std::optional<std::vector<int>> saved;
    Summary expected;
  };
  const Case cases[] = {
      {"status without channels wins over saved ones",
       {{mac, known({})}},
       std::vector{0, 1},
       {{mac}, {"Hall"}, {std::nullopt}}},
      {"no status yet",
       {},
       std::vector{1, 3},
       {{mac + ":1", mac + ":3"},
        {"Hall \u00B7 Channel 2", "Hall \u00B7 Channel 4"},
        {std::nullopt, std::nullopt}}},
      {"status lost by a failure",
       {{mac, failed(DeviceStateError::unexpected())}},
       std::vector{0},
       {{mac + ":0"}, {"Hall"}, {std::nullopt}}},
      {"a saved number listed twice",
       {},
       std::vector{2, 2},
       {{mac + ":2"}, {"Hall"}, {std::nullopt}}},
      {"no saved channels given", {}, std::nullopt, {{mac}, {"Hall"}, {std::nullopt}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title));
    RowContext context = contextOf(c.states);
    if (c.saved) context = withSavedChannels(std::move(context), *c.saved);
    EXPECT_EQ(summarize(rowsOf(makeDevice(MAC, "Hall"), context)), c.expected);
  }
}

// The trimmed name of the assignment wins as label, and a blank one falls back to the device and
// channel. Rooms and categories are looked up by id; an id that no longer exists gives an empty
// name, while the row keeps the assignment as stored.
TEST(BuildRows, AssignmentsNameTheRowAndItsRoomAndCategory) {
  const std::string mac(MAC);
  auto project = std::make_shared<Project>();
  project->id = "p1";
  project->rooms = {{"r1", "Kitchen"}, {"r2", "Hall"}};
  project->categories = {{"c1", "Light"}};
  // Keys join MAC and channel, so the :3 entry of another MAC must not reach this device. Desk is
  // wrapped in a no-break space and an ideographic space, so trimming has to cover Unicode blanks
  // as well as ASCII ones.
  project->assignments = {
      {mac + ":0", {"  Lamp \t", "c1", "r2"}},
      {mac + ":1", {"   ", std::nullopt, "gone"}},  // blank name, a room deleted since
      {mac + ":2", {"\u00A0Desk\u3000", "gone", std::nullopt}},
      {"AABBCCDDEEFF:3", {"Elsewhere", "c1", "r1"}},
  };
  RowContext context = contextOf({{mac, known({{0, true}, {1, true}, {2, true}, {3, true}})}});
  context.project = project;
  const auto rows = rowsOf(makeDevice(MAC, "Hall"), context);
  // Fatal on failure, because the loop below uses the row count to index an array of four.
  ASSERT_EQ(rows.size(), 4u);

  struct Expected {
    std::string label;
    std::string roomName;
    std::string categoryName;
    std::optional<Assignment> assignment;
  };
  const Expected expected[] = {
      {"Lamp", "Hall", "Light", project->assignments.at(mac + ":0")},
      {"Hall \u00B7 Channel 2", "", "", project->assignments.at(mac + ":1")},
      {"Desk", "", "", project->assignments.at(mac + ":2")},
      {"Hall \u00B7 Channel 4", "", "", std::nullopt},  // only another device's key has :3
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].entityKey);
    EXPECT_EQ(rows[i].label, expected[i].label);
    EXPECT_EQ(rows[i].roomName, expected[i].roomName);
    EXPECT_EQ(rows[i].categoryName, expected[i].categoryName);
    EXPECT_EQ(rows[i].assignment, expected[i].assignment);
  }
}

// The text is chosen by the error's code, with values such as 503 filled in. A code without a text
// of its own, like somethingNew, gets the general message instead of showing the raw code.
TEST(BuildRows, ErrorTextExplainsTheCodeInTheCurrentLanguage) {
  const auto http503 = DeviceStateError::from(device::DeviceError::httpStatus(503));
  struct Case {
    Language language;
    std::optional<DeviceStateError> error;
    std::string_view text;
  };
  const Case cases[] = {
      {Language::En, http503, "Device responded with HTTP 503."},
      {Language::De, http503, "Gerät antwortet mit HTTP 503."},
      {Language::En, DeviceStateError{"locked", {}},
       "Password protected \u2014 sign in to read and switch it."},
      {Language::En, DeviceStateError{"wrongPassword", {}},
       "The device did not accept the password."},
      {Language::De, DeviceStateError{"authUnsupported", {}},
       "Das Ger\u00e4t verlangt ein Anmeldeverfahren, das nicht unterst\u00fctzt wird."},
      {Language::En, DeviceStateError{"badJson", {}}, "The status response was not JSON."},
      {Language::En, DeviceStateError::unexpected(), "Unexpected error."},
      {Language::En, DeviceStateError{"somethingNew", {}}, "Unexpected error."},
      {Language::En, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error ? c.error->code : "no error");
    // A failed state has no status and gives one row. The case without an error uses two channels,
    // so the empty text is checked on both rows.
    DeviceState state = c.error ? failed(*c.error) : known({{0, true}, {1, false}});
    const auto rows =
        rowsOf(makeDevice(MAC, "Hall"), contextOf({{std::string(MAC), state}}, c.language));
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) EXPECT_EQ(row.errorText, c.text);
  }
}

// Two devices share one context, so the callbacks must be asked with each device's own MAC. The
// first gives two rows and the second, without a state, gives one, in the order of the input list.
TEST(BuildRows, ContextGivesVendorAndSavedPerDeviceInListOrder) {
  constexpr std::string_view OTHER = "AABBCCDDEEFF";
  RowContext context = contextOf({{std::string(MAC), known({{0, true}, {1, false}})}});
  // The id acme belongs to no known vendor, so the first device's rows must carry UNKNOWN_VENDOR.
  context.vendorId = [](std::string_view mac) { return mac == MAC ? "acme" : "shelly"; };
  context.saved = [](std::string_view mac) { return mac == MAC; };
  const std::vector devices{makeDevice(MAC, "Hall", "SHPLG-S"),
                            makeDevice(OTHER, std::nullopt, "x")};
  const auto rows = buildRows(devices, context);

  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].entityKey, std::string(MAC) + ":0");
  EXPECT_EQ(rows[1].entityKey, std::string(MAC) + ":1");
  EXPECT_EQ(rows[2].entityKey, OTHER);
  for (int i : {0, 1}) {
    EXPECT_EQ(rows[i].vendor, device::UNKNOWN_VENDOR);
    EXPECT_EQ(rows[i].kind, device::DeviceKind::Plug);
    EXPECT_TRUE(rows[i].saved);
    EXPECT_EQ(rows[i].device, devices[0]);
  }
  EXPECT_EQ(rows[2].vendor.name, "Shelly");
  EXPECT_EQ(rows[2].kind, device::DeviceKind::Unknown);
  EXPECT_FALSE(rows[2].saved);
  EXPECT_EQ(rows[2].state, device::initialDeviceState());
  EXPECT_TRUE(buildRows({}, context).empty());
}

// Id 0 occurs four times on one device here. Switches keep the short key MAC:0, while the others
// put their kind or component in between, as in MAC:cover:0. Labels are numbered within a kind, so
// all four end in 1.
TEST(BuildRows, CoversLightsAndMetersGetRowsOfTheirOwnKind) {
  Channel cover(0, false, device::ChannelKind::Cover);
  cover.position = 40;
  Channel light(0, true, device::ChannelKind::Light);
  device::Meter meter;
  meter.component = "em1";
  meter.id = 0;
  meter.power = 230;
  DeviceState state = known({{0, false}, cover, light});
  state.status->meters = {meter};
  const auto rows =
      rowsOf(makeDevice(MAC, "Hall"), contextOf({{std::string(MAC), state}}, Language::De));
  const std::string mac(MAC);
  // A switch 0 and a light 0 on one device keep apart by their keys.
  EXPECT_EQ(summarize(rows),
            (Summary{{mac + ":0", mac + ":cover:0", mac + ":light:0", mac + ":em1:0"},
                     {"Hall \u00B7 Kanal 1", "Hall \u00B7 Rollladen 1", "Hall \u00B7 Licht 1",
                      "Hall \u00B7 Z\u00e4hler 1"},
                     {false, std::nullopt, true, std::nullopt}}));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].channelKind, device::ChannelKind::Cover);
  // The whole channel is passed on, so the row keeps the position of 40. Its on stays empty
  // although the channel was built with false, since a cover is not simply on or off.
  EXPECT_EQ(rows[1].channel, cover);
  // A meter cannot be switched, so it has no channel id and its reading travels in meter.
  EXPECT_EQ(rows[3].channelId, std::nullopt);
  EXPECT_EQ(rows[3].meter, meter);
}

// The second and third saved lists are covers and lights. The light listed as 0, 0 gives one row,
// and the empty switch list adds neither a switch row nor one for the bare device.
TEST(BuildRows, SavedCoversAndLightsStandInWhileTheStatusIsUnknown) {
  RowContext context = contextOf({});
  context.savedChannels = [](std::string_view) { return device::ChannelIds{{}, {1}, {0, 0}}; };
  const auto rows = rowsOf(makeDevice(MAC, "Hall"), context);
  const std::string mac(MAC);
  EXPECT_EQ(summarize(rows), (Summary{{mac + ":cover:1", mac + ":light:0"},
                                      {"Hall \u00B7 Cover 2", "Hall \u00B7 Light 1"},
                                      {std::nullopt, std::nullopt}}));
}

}  // namespace
}  // namespace velmora::view
