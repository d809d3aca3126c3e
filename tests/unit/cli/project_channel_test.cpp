/*
 * Checks the way from saved projects to the one channel a user names: listProjects turns the
 * project file into display-ready reports, and findProjectChannel searches those reports by
 * project, channel text and kind. household() holds repeated names, a missing room and unnamed
 * parts, placed so that a wrong match shows up in the result or in the candidate list. Look-ups
 * run on the listed reports, so the names they expect are the listing's labels, trimmed and filled
 * in, rather than the raw assignment names.
 */
#include "cli/project_channel.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "cli/project_listing.hpp"
#include "core/i18n/translator.hpp"

namespace velmora::cli {
namespace {

// The channels given here are switch ids; cover and light ids are left for household() to set on
// the finished device.
project::SavedDevice saved(std::string mac, std::string ip, std::optional<std::string> name,
                           std::vector<int> channels) {
  project::SavedDevice device;
  device.mac = std::move(mac);
  device.ip = std::move(ip);
  device.generation = 2;
  device.model = "SNSW-001X16EU";
  device.name = std::move(name);
  device.channelIds = std::move(channels);
  return device;
}

project::ProjectFile household() {
  auto home = std::make_shared<project::Project>();
  home->id = "home-1";
  home->name = "Home";
  home->rooms = {{"r1", "Garden"}};
  home->categories = {{"c1", "Pumps"}};
  home->devices = {saved("34CDB07D2626", "10.77.0.26", "Pool pump and filter", {0, 1}),
                   saved("A8032AB12020", "10.77.0.20", "Garage light", {0}),
                   saved("C049EF8A2222", "10.77.0.22", "Living room blinds", {})};
  home->devices[2].coverIds = {0, 1};
  // Becomes index 3, which the next line relies on. With no device name and no assignment, its
  // light ends up labelled by the address, 10.77.0.14.
  home->devices.push_back(saved("D8BFC0105514", "10.77.0.14", std::nullopt, {}));
  home->devices[3].lightIds = {0};
  // A switch is keyed by MAC and id, a cover by MAC, "cover" and id. The values are name, category
  // id and room id in that order, so "c1", "r1" lists as Pumps in Garden, while "gone" matches no
  // room id.
  home->assignments = {{"34CDB07D2626:0", {"Pool pump", "c1", "r1"}},
                       {"34CDB07D2626:1", {"  Filter ", std::nullopt, "gone"}},
                       {"C049EF8A2222:cover:0", {"Terrace door", std::nullopt, "r1"}},
                       // The same name as a switch: covers are looked up apart.
                       {"C049EF8A2222:cover:1", {"Pool pump", std::nullopt, std::nullopt}}};
  auto cellar = std::make_shared<project::Project>();
  cellar->id = "cellar-1";
  cellar->name = "Cellar";
  cellar->devices = {saved("A4CF12F3D101", "10.77.0.10", std::nullopt, {0}),
                     saved("E8DBA4D43312", "10.77.0.12", std::nullopt, {0, 1})};
  // Two devices share the name Pump, on channel 0 of one and channel 1 of the other. Channel 0 of
  // the second has no entry, so its label must be built from the address.
  cellar->assignments = {{"A4CF12F3D101:0", {"Pump", std::nullopt, std::nullopt}},
                         {"E8DBA4D43312:1", {"Pump", std::nullopt, std::nullopt}}};
  // Copied only once home is complete, because later changes to home would not reach the copy.
  // Both keep the name Home, which makes that name ambiguous while the ids home-1 and home-2 still
  // select one project.
  auto twin = std::make_shared<project::Project>(*home);
  twin->id = "home-2";
  project::ProjectFile file;
  file.projects = {home, cellar, twin};
  file.activeProjectId = "cellar-1";
  return file;
}

// Fixed to English because the expected label "Channel 1" and the messages are translated texts.
const i18n::Translate T = i18n::translatorFor(i18n::Language::En);

TEST(ProjectListing, NamesChannelsAsTheProjectPageDoes) {
  const auto projects = listProjects(household(), T);
  ASSERT_EQ(projects.size(), 3u);
  EXPECT_FALSE(projects[0].active);
  // Activity follows activeProjectId, cellar-1, not the position in the file: the first project
  // must stay inactive.
  EXPECT_TRUE(projects[1].active);
  const auto& home = projects[0];
  ASSERT_EQ(home.devices.size(), 4u);
  struct Expected {
    std::size_t device;
    std::optional<int> channel;
    std::string label, name, room, category;
    // Rows for switches leave this out; cover and light rows have to name their kind.
    device::ChannelKind kind = device::ChannelKind::Switch;
  };
  const Expected rows[] = {
      {0, 0, "Pool pump", "Pool pump", "Garden", "Pumps"},
      // The name is trimmed; a room that no longer exists shows no name.
      {0, 1, "Filter", "Filter", "", ""},
      // A device with one channel and no name given is called by its own name.
      {1, 0, "Garage light", "", "", ""},
      // Covers and lights stand for a device without switches.
      {2, 0, "Terrace door", "Terrace door", "Garden", "", device::ChannelKind::Cover},
      {2, 1, "Pool pump", "Pool pump", "", "", device::ChannelKind::Cover},
      {3, 0, "10.77.0.14", "", "", "", device::ChannelKind::Light},
  };
  // Counts the rows used so far per device, so rows of one device must stand in listing order. The
  // two rows for device 2 read its channels 0 and 1 and leave next[2] at 2. A channel missing from
  // the listing makes at() throw.
  std::vector<std::size_t> next(home.devices.size(), 0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const auto& channel = home.devices[row.device].channels.at(next[row.device]++);
    EXPECT_EQ(channel.channel, row.channel);
    EXPECT_EQ(channel.label, row.label);
    EXPECT_EQ(channel.name, row.name);
    EXPECT_EQ(channel.room, row.room);
    EXPECT_EQ(channel.category, row.category);
    EXPECT_EQ(channel.kind, row.kind);
  }
  // The rows alone would not notice a surplus channel, so the count of rows used must equal the
  // count listed for the device.
  for (std::size_t index = 0; index < home.devices.size(); ++index) {
    EXPECT_EQ(home.devices[index].channels.size(), next[index]) << "device " << index;
  }
  // Unnamed channels of an unnamed device are called by its address and number.
  EXPECT_EQ(projects[1].devices[1].channels[0].label, "10.77.0.12 \u00B7 Channel 1");
}

TEST(ProjectChannel, FindsOneChannelOrListsTheCandidates) {
  struct Case {
    const char* project;
    const char* channel;
    std::string mac;  // of the channel found; empty when the look-up fails
    int number = 0;
    std::optional<i18n::MessageRef> failure;  // none when the look-up succeeds
    device::ChannelKind kind = device::ChannelKind::Switch;
  };
  // Labels count from 1 but ids from 0, so "Channel 1" finds number 0. An ambiguous name lists
  // both matches with address and channel id, whereas an unknown name lists plain labels, with the
  // doubled Pump given once. Projects are matched with case: "home" fails although Home exists
  // twice, and its candidates keep both.
  const Case cases[] = {
      {"Cellar", "10.77.0.12 \u00B7 Channel 1", "E8DBA4D43312", 0, std::nullopt},
      {"home-1", "Pool pump", "34CDB07D2626", 0, std::nullopt},
      {"home-2", "  Filter", "34CDB07D2626", 1, {}},
      {"home-1", "Garage light", "A8032AB12020", 0, std::nullopt},
      {"Cellar",
       "Pump",
       {},
       0,
       i18n::MessageRef{
           "cli.ambiguousChannel",
           {{"name", "Pump"},
            {"project", "Cellar"},
            {"candidates", "Pump (10.77.0.10, channel 0), Pump (10.77.0.12, channel 1)"}}}},
      {"Cellar",
       "Pool pump",
       {},
       0,
       i18n::MessageRef{"cli.unknownChannel",
                        {{"name", "Pool pump"},
                         {"project", "Cellar"},
                         {"candidates", "Pump, 10.77.0.12 \u00B7 Channel 1"}}}},
      // Covers and lights are no candidates for a switch.
      {"home-1",
       "Terrace door",
       {},
       0,
       i18n::MessageRef{"cli.unknownChannel",
                        {{"name", "Terrace door"},
                         {"project", "Home"},
                         {"candidates", "Pool pump, Filter, Garage light"}}}},
      {"home-1", "Terrace door", "C049EF8A2222", 0, std::nullopt, device::ChannelKind::Cover},
      {"home-1", "Pool pump", "C049EF8A2222", 1, std::nullopt, device::ChannelKind::Cover},
      {"home-1", "10.77.0.14", "D8BFC0105514", 0, std::nullopt, device::ChannelKind::Light},
      {"home-1",
       "Garage light",
       {},
       0,
       i18n::MessageRef{
           "cli.unknownChannel",
           {{"name", "Garage light"}, {"project", "Home"}, {"candidates", "10.77.0.14"}}},
       device::ChannelKind::Light},
      {"home-2",
       "Living room blinds",
       {},
       0,
       i18n::MessageRef{"cli.unknownChannel",
                        {{"name", "Living room blinds"},
                         {"project", "Home"},
                         {"candidates", "Terrace door, Pool pump"}}},
       device::ChannelKind::Cover},
      {"Home",
       "Pool pump",
       {},
       0,
       i18n::MessageRef{"cli.ambiguousProject",
                        {{"name", "Home"}, {"candidates", "home-1, home-2"}}}},
      {"home",
       "Pool pump",
       {},
       0,
       i18n::MessageRef{"cli.unknownProject",
                        {{"name", "home"}, {"candidates", "Home, Cellar, Home"}}}},
  };
  // Built once and kept alive through the loop, since a result reaches its device through a
  // pointer.
  const auto projects = listProjects(household(), T);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.project) + " / " + c.channel);
    const auto found = findProjectChannel(projects, c.project, c.channel, c.kind, T);
    // An empty MAC marks a case that must fail; its number is then just a filler and is not
    // compared.
    if (!c.mac.empty()) {
      // Stops the test on the wrong alternative, because std::get would otherwise throw and hide
      // which case failed.
      ASSERT_TRUE(std::holds_alternative<NamedChannel>(found));
      const auto& named = std::get<NamedChannel>(found);
      EXPECT_EQ(named.device->device.mac, c.mac);
      EXPECT_EQ(named.channel, c.number);
    } else {
      ASSERT_TRUE(std::holds_alternative<CliFailure>(found));
      const auto& failure = std::get<CliFailure>(found);
      // Guards the dereference below against a failing case written without its expected message.
      ASSERT_TRUE(c.failure.has_value());
      EXPECT_EQ(failure.message, *c.failure);
      EXPECT_EQ(failure.status, ExitStatus::usage);
    }
  }
}

// With no projects there are no names to offer, so the candidates parameter must hold a dash
// instead of an empty text.
TEST(ProjectChannel, NoProjectsAtAllIsSaidPlainly) {
  const auto found = findProjectChannel({}, "Home", "Pump", device::ChannelKind::Switch, T);
  ASSERT_TRUE(std::holds_alternative<CliFailure>(found));
  EXPECT_EQ(std::get<CliFailure>(found).message.params.at("candidates"), "\u2014");
}

}  // namespace
}  // namespace velmora::cli
