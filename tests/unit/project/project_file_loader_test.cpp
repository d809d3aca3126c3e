/*
 * Checks how stored JSON becomes a ProjectFile and which outcome is reported with it: Clean when
 * the content was taken as it stood, Repaired when something was dropped, replaced or filled in.
 * Most tests are tables that load a value, write the result back with toJson and compare the two
 * trees. loadProjectFile takes a parsed tree, while loadProjectFileText takes raw text and is
 * tested with input that a tree cannot represent. The last tests fix the form of files without
 * covers and lights, in both directions.
 */
#include "core/project/project_file_loader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/project/long_ids.hpp"
#include "core/project/project_json.hpp"

namespace velmora::project {
namespace {

using nlohmann::json;

struct LoaderCase {
  const char* what;
  std::string stored;    // JSON text
  std::string expected;  // JSON text of the loaded ProjectFile
  LoadOutcome outcome;
};

const std::string EMPTY_FILE = R"({"version": 1, "projects": [], "activeProjectId": null})";

// A project in its full written form, with the given parts.
std::string project(const std::string& id, const std::string& name,
                    const std::string& devices = "[]", const std::string& rooms = "[]",
                    const std::string& assignments = "{}") {
  // All members are written out so that the loader has nothing to fill in; with one left out, the
  // cases that expect Clean would fail. Id and name go in unescaped and must not need JSON
  // escapes.
  return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "categories": [], "rooms": )" +
         rooms + R"(, "devices": )" + devices + R"(, "assignments": )" + assignments + "}";
}

// `active` is JSON text, not a bare id: an id has to bring its own quotes, as in R"("p1")".
std::string fileWith(const std::string& projects, const std::string& active = "null") {
  return R"({"version": 1, "projects": [)" + projects + R"(], "activeProjectId": )" + active + "}";
}

void expectLoads(const LoaderCase& c) {
  SCOPED_TRACE(c.what);
  const LoadedProjectFile loaded = loadProjectFile(json::parse(c.stored));
  // Compared as trees, so the layout and member order of the expected text do not matter.
  EXPECT_EQ(toJson(loaded.file), json::parse(c.expected));
  EXPECT_EQ(loaded.outcome, c.outcome);
}

TEST(LoadProjectFile, WholeFileRules) {
  const std::string kept = project("p1", "Home");
  // A wrong type or version at the top gives up the whole file, sound projects included, whereas a
  // fault inside the list costs only the project concerned. Nothing stored counts as Clean, since
  // there was nothing to repair. A project needs a non-empty id and a name, but the name may be
  // empty. The active id must name a project that was kept: with the project of id "" dropped, an
  // active id of "" becomes null.
  const LoaderCase cases[] = {
      {"nothing stored", "null", EMPTY_FILE, LoadOutcome::Clean},
      {"sound empty file", EMPTY_FILE, EMPTY_FILE, LoadOutcome::Clean},
      {"not an object", "[1]", EMPTY_FILE, LoadOutcome::Repaired},
      {"version as text", R"({"version": "1", "projects": [], "activeProjectId": null})",
       EMPTY_FILE, LoadOutcome::Repaired},
      {"version 2", R"({"version": 2, "projects": [)" + kept + "]}", EMPTY_FILE,
       LoadOutcome::Repaired},
      {"version written as 1.0",
       R"({"version": 1.0, "projects": [)" + kept + R"(], "activeProjectId": "p1"})",
       fileWith(kept, R"("p1")"), LoadOutcome::Clean},
      {"projects not an array", R"({"version": 1, "projects": {}})", EMPTY_FILE,
       LoadOutcome::Repaired},
      {"active project kept", fileWith(kept, R"("p1")"), fileWith(kept, R"("p1")"),
       LoadOutcome::Clean},
      {"project with empty name kept", fileWith(project("p1", "")), fileWith(project("p1", "")),
       LoadOutcome::Clean},
      {"project with empty id dropped, active one gone",
       fileWith(project("", "A") + "," + kept, R"("")"), fileWith(kept), LoadOutcome::Repaired},
      {"project without name dropped", fileWith(R"({"id": "p2"},)" + kept), fileWith(kept),
       LoadOutcome::Repaired},
      {"non-object projects dropped, order kept",
       fileWith(project("b", "B") + R"(, 7, null, "x", [], )" + project("a", "A")),
       fileWith(project("b", "B") + "," + project("a", "A")), LoadOutcome::Repaired},
      {"active id of no project", fileWith(kept, R"("p9")"), fileWith(kept), LoadOutcome::Repaired},
      {"active id not a text", fileWith(kept, "1"), fileWith(kept), LoadOutcome::Repaired},
      {"active id missing", R"({"version": 1, "projects": [)" + kept + "]}", fileWith(kept),
       LoadOutcome::Repaired},
      {"missing project parts get defaults", fileWith(R"({"id": "p1", "name": "Home"})"),
       fileWith(kept), LoadOutcome::Repaired},
      {"unknown members dropped at every depth",
       R"({"version": 1, "extra": 1, "activeProjectId": null, "projects": [{"id": "p1", "name": "Home",
          "x": [], "categories": [{"id": "c", "name": "C", "colour": "red"}], "rooms": [],
          "devices": [], "assignments": {"M": {"name": "", "categoryId": null, "roomId": null,
          "note": 1}}}]})",
       fileWith(R"({"id": "p1", "name": "Home", "categories": [{"id": "c", "name": "C"}],
          "rooms": [], "devices": [], "assignments": {"M": {"name": "", "categoryId": null,
          "roomId": null}}})"),
       LoadOutcome::Repaired},
  };
  for (const auto& c : cases) expectLoads(c);
}

// A sound device in written form; `changes` replaces or adds members.
json device(const json& changes = json::object()) {
  json written = {{"mac", "AABBCCDDEEFF"},    {"ip", "192.168.1.20"}, {"generation", 2},
                  {"model", "SNSW-001X16EU"}, {"vendorId", "shelly"}, {"name", "Kitchen"},
                  {"authEnabled", true},      {"firmware", "1.4.2"},  {"channelIds", {0, 1}}};
  // update() replaces members of the same name and adds new ones, but cannot remove any.
  written.update(changes);
  return written;
}

TEST(LoadProjectFile, DeviceRule) {
  struct DeviceCase {
    const char* what;
    json stored;
    json expected;  // null when the device is dropped
    LoadOutcome outcome;
  };
  // Missing members need erase(), because a change to null would leave the member in place.
  json withoutModel = device();
  withoutModel.erase("model");
  json withoutIp = device();
  withoutIp.erase("ip");
  // Without a usable mac, ip or generation the device is dropped; other faulty members fall back
  // to a default. Number lists are filtered entry by entry: of 0, 1.5, -1, "2", 3, null and 1e10
  // only 0 and 3 stay, since the others are a fraction, negative, no number or too large for an
  // int. The lists of covers and lights are optional and left out when empty, so a stored empty
  // list does not come back and counts as a repair.
  const DeviceCase cases[] = {
      {"sound device", device(), device(), LoadOutcome::Clean},
      {"fraction generation kept", device({{"generation", 2.5}}), device({{"generation", 2.5}}),
       LoadOutcome::Clean},
      {"whole channel written as 1.0", device({{"channelIds", {1.0}}}),
       device({{"channelIds", {1}}}), LoadOutcome::Clean},
      {"absent name and firmware as null", device({{"name", nullptr}, {"firmware", nullptr}}),
       device({{"name", nullptr}, {"firmware", nullptr}}), LoadOutcome::Clean},
      {"generation as text dropped", device({{"generation", "2"}}), nullptr, LoadOutcome::Repaired},
      {"empty mac dropped", device({{"mac", ""}}), nullptr, LoadOutcome::Repaired},
      {"missing ip dropped", withoutIp, nullptr, LoadOutcome::Repaired},
      {"not an object dropped", "AABBCCDDEEFF", nullptr, LoadOutcome::Repaired},
      {"missing model becomes empty", withoutModel, device({{"model", ""}}), LoadOutcome::Repaired},
      {"empty vendor becomes shelly", device({{"vendorId", ""}}), device(), LoadOutcome::Repaired},
      {"authEnabled as text is false", device({{"authEnabled", "true"}}),
       device({{"authEnabled", false}}), LoadOutcome::Repaired},
      {"authEnabled as 1 is false", device({{"authEnabled", 1}}), device({{"authEnabled", false}}),
       LoadOutcome::Repaired},
      {"empty name and numeric firmware become null", device({{"name", ""}, {"firmware", 5}}),
       device({{"name", nullptr}, {"firmware", nullptr}}), LoadOutcome::Repaired},
      {"channel numbers filtered one by one",
       device({{"channelIds", {0, 1.5, -1, "2", 3, nullptr, 1e10}}}),
       device({{"channelIds", {0, 3}}}), LoadOutcome::Repaired},
      {"channelIds not an array", device({{"channelIds", 0}}),
       device({{"channelIds", json::array()}}), LoadOutcome::Repaired},
      {"covers and lights kept", device({{"coverIds", {1}}, {"lightIds", {0, 2}}}),
       device({{"coverIds", {1}}, {"lightIds", {0, 2}}}), LoadOutcome::Clean},
      {"cover and light numbers filtered one by one",
       device({{"coverIds", {0, -1, "1"}}, {"lightIds", {2.5, 3}}}),
       device({{"coverIds", {0}}, {"lightIds", {3}}}), LoadOutcome::Repaired},
      {"empty cover list is not written back", device({{"coverIds", json::array()}}), device(),
       LoadOutcome::Repaired},
      {"lightIds not an array", device({{"lightIds", {{"0", 1}}}}), device(),
       LoadOutcome::Repaired},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const json stored = {
        {"version", 1},
        {"activeProjectId", nullptr},
        {"projects", {json::parse(project("p", "P", "[" + c.stored.dump() + "]"))}}};
    const LoadedProjectFile loaded = loadProjectFile(stored);
    // The project must outlast its faulty device; the ASSERT also guards the access to the first
    // project below.
    ASSERT_EQ(loaded.file.projects.size(), 1U);
    const auto& devices = loaded.file.projects[0]->devices;
    if (c.expected.is_null()) {
      EXPECT_TRUE(devices.empty());
    } else {
      ASSERT_EQ(devices.size(), 1U);
      EXPECT_EQ(toJson(devices[0]), c.expected);
    }
    EXPECT_EQ(loaded.outcome, c.outcome);
  }
}

TEST(LoadProjectFile, LabelAndAssignmentRules) {
  // A label needs a non-empty id and a non-empty name, both texts, so only the two entries with id
  // "r1" pass. A repeated id is no reason to drop one.
  const std::string rooms =
      R"([{"id": "r1", "name": "Hall"}, {"id": "r2", "name": ""}, {"name": "Attic"}, "r3",
          {"id": "r4", "name": 4}, {"id": "r1", "name": "Twin"}])";
  // "A" and "E" are dropped because they are not objects. In "B" and "D" only the faulty member is
  // reset: the name 7 becomes empty and the room 5 becomes null. Ids are not checked against the
  // labels, so "r9" stays though no such room exists, and the blanks around "Lamp" are kept.
  const std::string assignments =
      R"({"A": "text", "B": {"name": 7, "categoryId": "c1", "roomId": "r9"},
          "C": {"name": "", "categoryId": null, "roomId": null},
          "D": {"name": "  Lamp ", "categoryId": "", "roomId": 5}, "E": null})";
  const LoadedProjectFile loaded =
      loadProjectFile(json::parse(fileWith(project("p", "P", "[]", rooms, assignments))));

  const std::string expectedRooms =
      R"([{"id": "r1", "name": "Hall"}, {"id": "r1", "name": "Twin"}])";
  const std::string expectedAssignments =
      R"({"B": {"name": "", "categoryId": "c1", "roomId": "r9"},
          "C": {"name": "", "categoryId": null, "roomId": null},
          "D": {"name": "  Lamp ", "categoryId": "", "roomId": null}})";
  EXPECT_EQ(toJson(loaded.file),
            json::parse(fileWith(project("p", "P", "[]", expectedRooms, expectedAssignments))));
  EXPECT_EQ(loaded.outcome, LoadOutcome::Repaired);

  // A part of the wrong type is replaced by an empty one, and the project itself stays.
  const LoadedProjectFile noObject = loadProjectFile(
      json::parse(fileWith(R"({"id": "p", "name": "P", "assignments": [{"name": "x"}],
                               "rooms": {"id": "r"}, "categories": null, "devices": "none"})")));
  EXPECT_EQ(toJson(noObject.file), json::parse(fileWith(project("p", "P"))));
}

TEST(LoadProjectFileText, TextThatNoTreeHoldsAsItStands) {
  const std::string kept = project("p1", "Home");
  struct Case {
    const char* what;
    std::string stored;
    std::string expected;
    LoadOutcome outcome;
  };
  // A tree holds one value for each member name, so repeated members can only be tested as text.
  // The last one counts, and the outcome is Repaired even if the result is sound. In the case with
  // two project lists the active id comes before the second list, so it has to be checked after
  // the whole file is read. The number 1e400 is beyond the range of a double and costs the whole
  // file, not just its device.
  const Case cases[] = {
      {"not JSON", "{\"version\": 1, \"projects\": [", EMPTY_FILE, LoadOutcome::Repaired},
      {"trailing text", EMPTY_FILE + " x", EMPTY_FILE, LoadOutcome::Repaired},
      {"empty text", "", EMPTY_FILE, LoadOutcome::Repaired},
      {"nested deeper than a store file may",
       R"({"version": 1, "activeProjectId": null, "projects": [], "x": )" +
           std::string(300, '[') + std::string(300, ']') + "}",
       EMPTY_FILE, LoadOutcome::Repaired},
      {"a project member twice: the last counts",
       fileWith(R"({"id": "a", "name": "A", "categories": [], "rooms": [{"id": "r", "name": "R"}],
                    "devices": [], "assignments": {}, "rooms": [], "id": "b"})"),
       fileWith(project("b", "A")), LoadOutcome::Repaired},
      {"the projects twice: the last counts",
       R"({"version": 1, "projects": [)" + project("x", "X") + R"(], "activeProjectId": "p1",
           "projects": [)" + kept + "]}",
       fileWith(kept, R"("p1")"), LoadOutcome::Repaired},
      {"an assignment twice: the last counts",
       fileWith(project("p", "P", "[]", "[]",
                        R"({"M": {"name": "a", "categoryId": null, "roomId": null},
                            "M": {"name": "b", "categoryId": null, "roomId": null}})")),
       fileWith(project("p", "P", "[]", "[]",
                        R"({"M": {"name": "b", "categoryId": null, "roomId": null}})")),
       LoadOutcome::Repaired},
      {"a number too large for a double", fileWith(project("p", "P", R"([{"mac": "M",
          "ip": "I", "generation": 1e400}])")), EMPTY_FILE, LoadOutcome::Repaired},
      {"the written form, any layout", "\n{\"projects\":[" + kept + "],\"version\":1,"
                                       "\"activeProjectId\":\"p1\"}\n",
       fileWith(kept, R"("p1")"), LoadOutcome::Clean},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LoadedProjectFile loaded = loadProjectFileText(c.stored);
    EXPECT_EQ(toJson(loaded.file), json::parse(c.expected));
    EXPECT_EQ(loaded.outcome, c.outcome);
  }
}

TEST(LoadProjectFileText, IdsTooLongForThePagesCommandsGetNewOnesAndTheirReferencesFollow) {
  // Three ids one byte over the limit and one exactly at it, to test both sides of the boundary.
  const std::string longId(MAX_STORED_ID_BYTES + 1, 'p');
  const std::string longRoom(MAX_STORED_ID_BYTES + 1, 'r');
  const std::string longMac(MAX_STORED_ID_BYTES + 1, 'A');
  const std::string maxRoom(MAX_STORED_ID_BYTES, 'q');
  // dump() turns the id into quoted JSON text, so that the long project is also the active one.
  json stored = json::parse(fileWith(project(longId, "Home"), json(longId).dump()));
  auto& home = stored["projects"][0];
  home["rooms"] = {{{"id", longRoom}, {"name", "Hall"}}, {{"id", maxRoom}, {"name", "Attic"}}};
  home["devices"] = {device({{"mac", longMac}}), device()};
  // One assignment refers to the room that gets a new id, the other to the room that keeps its id.
  home["assignments"] = {{"AABBCCDDEEFF:0", {{"name", ""}, {"categoryId", nullptr}, {"roomId", longRoom}}},
                         {"AABBCCDDEEFF:1", {{"name", ""}, {"categoryId", nullptr}, {"roomId", maxRoom}}}};

  const LoadedProjectFile loaded = loadProjectFileText(stored.dump());
  EXPECT_EQ(loaded.outcome, LoadOutcome::Repaired);
  ASSERT_EQ(loaded.file.projects.size(), 1u);
  const Project& project = *loaded.file.projects[0];
  EXPECT_LE(project.id.size(), MAX_STORED_ID_BYTES);
  // Had only the project's id been replaced, the active id would name no project and be lost.
  EXPECT_EQ(loaded.file.activeProjectId, project.id);  // the active project stays active
  ASSERT_EQ(project.rooms.size(), 2u);
  EXPECT_LE(project.rooms[0].id.size(), MAX_STORED_ID_BYTES);
  EXPECT_EQ(project.rooms[0].name, "Hall");
  EXPECT_EQ(project.rooms[1].id, maxRoom);  // at the limit: kept as it is
  // The assignment must carry the very id that the room was given, or the row would lose its room.
  EXPECT_EQ(project.assignments.at("AABBCCDDEEFF:0").roomId, project.rooms[0].id);
  EXPECT_EQ(project.assignments.at("AABBCCDDEEFF:1").roomId, maxRoom);
  ASSERT_EQ(project.devices.size(), 1u);  // a MAC no command could name is dropped
  EXPECT_EQ(project.devices[0].mac, "AABBCCDDEEFF");
}

TEST(LoadProjectFile, NeverThrowsOnAnyValue) {
  // All of these are valid JSON, so an exception could only come from the loader. The last one
  // holds numbers at the edges: 1e308 and 18446744073709551615, the largest unsigned 64-bit value,
  // do not fit an int.
  const char* const values[] = {
      "true",
      "0",
      "-1.5",
      R"("projects")",
      "[]",
      "{}",
      R"({"version": 1})",
      R"({"version": 1, "projects": [null, 1, [], {"id": 1}, {"id": "a", "name": null}]})",
      R"({"version": 1, "projects": [{"id": "a", "name": "", "devices": [{"mac": "M", "ip": "I",
          "generation": -1e308, "channelIds": [1e308, -0.0, 18446744073709551615]}],
          "assignments": {"": {}}}]})",
  };
  for (const char* value : values) {
    SCOPED_TRACE(value);
    // The result is discarded on purpose; only the absence of an exception counts.
    EXPECT_NO_THROW(static_cast<void>(loadProjectFile(json::parse(value))));
  }
}

TEST(LoadProjectFile, WrittenFileLoadsBackUnchanged) {
  // Two rooms share the name "Hall" and differ only by id, so a loader that merged labels by name
  // would fail here.
  auto home = std::make_shared<const Project>(Project{
      .id = "p1",
      .name = "Home",
      .categories = {{"c1", "Light"}},
      .rooms = {{"r1", "Hall"}, {"r2", "Hall"}},
      .devices = {toSavedDevice({.ip = "10.0.0.5",
                                 .generation = 1,
                                 .model = "SHSW-1",
                                 .mac = "A1B2C3D4E5F6",
                                 .name = std::nullopt,
                                 .authEnabled = false,
                                 .firmware = "v1.14"},
                                {0})},
      .assignments = {{"A1B2C3D4E5F6:0", {.name = "Lamp", .categoryId = "c1", .roomId = {}}}},
  });
  auto office = std::make_shared<const Project>(Project{.id = "p2", .name = "Office"});
  const ProjectFile file{.projects = {home, office}, .activeProjectId = "p2"};

  const LoadedProjectFile loaded = loadProjectFile(toJson(file));
  // Compares the models themselves, not their JSON, so a field that toJson left out would show as
  // a difference.
  EXPECT_EQ(loaded.file, file);
  EXPECT_EQ(loaded.outcome, LoadOutcome::Clean);
}

// A file of the version before covers and lights: a device with switch channels only, in the
// exact form that version wrote.
const char* const SWITCHES_ONLY_FILE =
    R"({"activeProjectId":"p1","projects":[{"assignments":{"A1B2C3D4E5F6:0":{"categoryId":null,)"
    R"("name":"Lamp","roomId":null}},"categories":[],"devices":[{"authEnabled":false,)"
    R"("channelIds":[0,1],"firmware":null,"generation":1,"ip":"10.0.0.5","mac":"A1B2C3D4E5F6",)"
    R"("model":"SHSW-25","name":null,"vendorId":"shelly"}],"id":"p1","name":"Home","rooms":[]}],)"
    R"("version":1})";

TEST(ProjectFileVersions, AFileWithoutCoversAndLightsReadsAndWritesBackUnchanged) {
  const LoadedProjectFile loaded = loadProjectFileText(SWITCHES_ONLY_FILE);
  EXPECT_EQ(loaded.outcome, LoadOutcome::Clean);
  // Holds only if empty cover and light lists are not written: otherwise the new tree would have
  // two members more for the device.
  EXPECT_EQ(toJson(loaded.file), json::parse(SWITCHES_ONLY_FILE));
}

TEST(ProjectFileVersions, ANewFileHoldsTheOlderFormWithCoversAndLightsBeside) {
  // The older version drops members it does not know and keeps the rest of the record: what it
  // reads of a new file is the new file without "coverIds" and "lightIds". That must be a sound
  // file of its own, with every switch and assignment in place.
  LoadedProjectFile loaded = loadProjectFileText(SWITCHES_ONLY_FILE);
  // A ProjectFile holds its projects as pointers to const, so the change is made on a copy.
  auto home = std::make_shared<Project>(*loaded.file.projects[0]);
  home->devices[0].coverIds = {0};
  home->devices[0].lightIds = {2};
  // The "cover" part keeps this key apart from "A1B2C3D4E5F6:0", the assignment of switch channel
  // 0 on the same device.
  home->assignments["A1B2C3D4E5F6:cover:0"] = Assignment{.name = "Blind", .categoryId = {},
                                                         .roomId = {}};
  json written = toJson(ProjectFile{.projects = {home}, .activeProjectId = "p1"});
  json& storedDevice = written["projects"][0]["devices"][0];
  EXPECT_EQ(storedDevice["coverIds"], json::array({0}));
  EXPECT_EQ(storedDevice["lightIds"], json::array({2}));

  storedDevice.erase("coverIds");
  storedDevice.erase("lightIds");
  const LoadedProjectFile older = loadProjectFile(written);
  // Clean shows that nothing else in the new form needs repair, the assignment with the longer
  // cover key included.
  EXPECT_EQ(older.outcome, LoadOutcome::Clean);
  ASSERT_EQ(older.file.projects.size(), 1U);
  EXPECT_EQ(older.file.projects[0]->devices[0].channelIds, (std::vector<int>{0, 1}));
  EXPECT_EQ(older.file.projects[0]->assignments.at("A1B2C3D4E5F6:0").name, "Lamp");
}

}  // namespace
}  // namespace velmora::project
