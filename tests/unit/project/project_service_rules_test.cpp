/*
 * Runs the project service's rules from a table: which calls change the data, which leave it alone
 * and which end in a save. The test gives each row its own Harness on the stored text, so no row
 * sees another's changes. It runs arrange and lets its save finish, then runs act, and then looks
 * at memory and file. A row with saves set must add exactly one save and leave the file equal to
 * memory; a row without must leave the data value as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/project/project_json.hpp"
#include "core/project/project_service.hpp"
#include "project_service_harness.hpp"

namespace velmora::project {
namespace {

using namespace testing;

// One row of the table. The loop runs after arrange and again after act, so check sees the state
// once the save is over.
struct RuleCase {
  const char* what;
  std::function<void(ProjectService&)> arrange;  // its saves are not counted
  std::function<void(ProjectService&)> act;
  // Also picks the last comparison: file against memory when true, value before against value
  // after when false.
  bool saves;
  std::function<void(const ProjectService&)> check;
};

const auto NOTHING = [](ProjectService&) {};
// Selecting null is a change and saves, so a row arranged with this starts at one save and is
// already touched before act runs.
const auto NO_ACTIVE = [](ProjectService& s) { s.selectProject(std::nullopt); };

// The counts in the checks start from STORED: two projects, and in "p1" two devices, one room, one
// category and five assignments. An ASSERT in a check leaves just that lambda; the test body goes
// on. The unknown device AABBCCDDEE0 is a prefix of every stored assignment key, so the five
// assignments left in that row show that matching a bare prefix must not remove one.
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
       // The device lists belong to the active project, so without one they are empty although
       // "p1" still holds two devices.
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
       // Adding works the vendor out anew: the stored "other" becomes "shelly", though
       // discovered() sets no vendor. Syncing keeps the stored one, as rows below show.
       EXPECT_EQ(s.devices()[0].vendorId, "shelly");
       EXPECT_EQ(s.devices()[0].channelIds, std::vector<int>{0});
       // Replacing a device leaves its assignments alone, even the one for channel 1, which the
       // new channel list {0} no longer has.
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
       // Repeats the stored ip, generation, model, name, firmware and channels, so nothing differs
       // and no save may follow. The vendor is no reason for a save either: it stays "other".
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
       // Five stored less the three of MAC1 (the whole device, :0 and :1) leaves MAC2:0 and
       // AABBCCDDEE03:0.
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
       // Five less MAC1:0, which has nothing left without its room, and AABBCCDDEE03:0, whose name
       // is a single blank and counts as empty.
       EXPECT_EQ(active(s).assignments.size(), 3u);
     }},
    {"remove unknown category still drops empty assignments", NOTHING,
     [](ProjectService& s) { s.removeCategory("zz"); }, true,
     [](const ProjectService& s) {
       EXPECT_EQ(active(s).categories.size(), 1u);
       // The clean-up runs even when no category matched, and takes just AABBCCDDEE03:0; MAC1:0
       // has an empty name too but is held by its room.
       EXPECT_EQ(active(s).assignments.size(), 4u);
     }},
    {"empty name keeps an assignment with a room", NOTHING,
     [](ProjectService& s) { s.assign(MAC1 + ":0", {.name = ""}); }, true,
     [](const ProjectService& s) {
       // The change sets the name alone; fields left out of it keep their stored value, here the
       // room "r1".
       EXPECT_EQ(s.assignmentFor(MAC1 + ":0"), (Assignment{"", std::nullopt, "r1"}));
     }},
    {"clearing the only room removes the assignment", NOTHING,
     [](ProjectService& s) { s.assign(MAC1 + ":0", {.roomId = std::optional<std::string>{}}); },
     true, [](const ProjectService& s) { EXPECT_EQ(s.assignmentFor(MAC1 + ":0"), std::nullopt); }},
    {"name is stored as typed", NOTHING,
     [](ProjectService& s) { s.assign(MAC2 + ":1", {.name = "  Lamp "}); }, true,
     [](const ProjectService& s) {
       // Blanks around the name stay, unlike those of project and room names, which are trimmed.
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
    // Lets the save caused by arrange finish, so that it is in savesBefore and not taken for one
    // of act's.
    harness.run();
    const std::size_t savesBefore = harness.saves();
    const ProjectService::Value before = service.data();

    rule.act(service);
    // Asked before the loop runs again: act must mark the service as touched at once, not when the
    // save is done. The mark stays, so an earlier save by arrange also makes it true.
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

}  // namespace
}  // namespace velmora::project
