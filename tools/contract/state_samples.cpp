/*
 * Drives a session through a fixed story, copies view states at chosen points and prints the
 * copies as typed TypeScript constants. The order of the steps matters: the scan supplies the rows
 * that the project takes in, the project steps label, refresh and remove them, and the last two
 * steps change the scan range. Checks along the way throw before a sample that lacks its point can
 * be kept.
 */
#include "state_samples.hpp"

#include <set>
#include <stdexcept>
#include <string_view>

#include "core/view/field_limits.hpp"
#include "typescript_text.hpp"

namespace velmora::contract {
namespace {

using nlohmann::json;

// These must match the devices that SampleHousehold creates.
constexpr std::string_view KETTLE = "A8032A000020";
constexpr std::string_view LAMP = "E8DB84000021";
constexpr std::string_view PUMPS = "34CDB0000022";
constexpr std::string_view PUMPS_IP = "10.0.0.22";
constexpr std::string_view BOILER = "A4CF12000023";

void require(bool holds, std::string_view what) {
  if (!holds) throw std::runtime_error("the sample states lack " + std::string(what));
}

// The id of the first row of the device with this MAC in a list of rows.
std::string rowOf(const json& rows, std::string_view mac) {
  // The entity key begins with the MAC, so a device with two channels can match more than once and
  // the first match wins. The id is returned as a copy and stays usable after later pushes.
  for (const auto& row : rows) {
    if (row["entityKey"].get<std::string>().starts_with(mac)) return row["id"];
  }
  throw std::runtime_error("no row of " + std::string(mac));
}

// Flattens the groups into one array, the shape that rowOf, statusKinds and hasRowError expect and
// that the discovery view already has.
json projectRows(const json& project) {
  json rows = json::array();
  for (const auto& group : project["groups"]) {
    for (const auto& row : group["rows"]) rows.push_back(row);
  }
  return rows;
}

// The kinds of status that the rows of a list show.
std::set<std::string> statusKinds(const json& rows) {
  std::set<std::string> kinds;
  for (const auto& row : rows) kinds.insert(row["status"]["kind"].get<std::string>());
  return kinds;
}

bool hasRowError(const json& rows) {
  for (const auto& row : rows) {
    // A missing error becomes null through the default, so a row without the member and a row with
    // a null error both count as having none.
    if (row["status"].value("error", json()).is_object()) return true;
  }
  return false;
}

void findDevicesAndOpenForms(SampleSession& session, std::vector<StateSample>& samples) {
  session.send("discovery.scan");
  const json& found = session.state("discovery")["rows"];
  // The four devices have 1 + 1 + 2 + 1 = 5 switches, the pumps having two.
  require(found.size() >= 5, "the rows of a scan");
  samples.push_back({"discoveryAfterScan", "DiscoveryState", session.state("discovery")});

  session.send("project.create", {{"value", "Home"}, {"seq", 1}});
  // The boiler stays out of the project and appears in discovery only. The rows are read anew in
  // each round, since each command may replace the state.
  for (const auto mac : {LAMP, PUMPS, KETTLE}) {
    session.send("discovery.add", {{"row", rowOf(session.state("discovery")["rows"], mac)}});
  }
  // A second-generation device's form asks for the password only, a first-generation one's for
  // the user name too.
  for (const auto mac : {KETTLE, BOILER}) {
    session.send("discovery.openSignIn", {{"row", rowOf(session.state("discovery")["rows"], mac)}});
  }
  const json& rows = session.state("discovery")["rows"];
  require(rows[0].contains("slot"), "the rows' slots");
  samples.push_back({"discoveryWithSignInForms", "DiscoveryState", session.state("discovery")});
}

void labelAndGroupRows(SampleSession& session) {
  session.send("project.addRoom", {{"value", "Kitchen"}, {"seq", 1}});
  session.send("project.addCategory", {{"value", "Lights"}, {"seq", 1}});
  const json& labels = session.state("project")["labels"];
  // Comes before the chips are indexed, because reading element 0 of an empty constant array is
  // undefined in the JSON library.
  require(!labels["rooms"]["chips"].empty() && !labels["categories"]["chips"].empty(),
          "a room and a category");
  // The ids are copied into strings because the commands below can replace the state they come
  // from.
  const std::string room = labels["rooms"]["chips"][0]["id"];
  const std::string category = labels["categories"]["chips"][0]["id"];
  const std::string lamp = rowOf(projectRows(session.state("project")), LAMP);
  session.send("project.assignRoom", {{"row", lamp}, {"id", room}});
  session.send("project.assignCategory", {{"row", lamp}, {"id", category}});
  session.send("project.assignName", {{"row", lamp}, {"value", "Desk lamp"}, {"seq", 1}});
  session.send("project.setGroupMode", {{"mode", "room"}});
}

void buildProject(SampleSession& session, std::vector<StateSample>& samples) {
  labelAndGroupRows(session);
  // The pumps joined the project while they still answered, so the refresh below is what meets the
  // failed connection.
  session.household().unplug(std::string(PUMPS_IP));
  session.send("project.refreshAll");
  const json& project = session.state("project");
  require(project["groups"].size() >= 2, "rows grouped by room");
  // Compares for equality, so a third kind of status fails as well as a missing one. No step sends
  // the kettle's password.
  require(statusKinds(projectRows(project)) == std::set<std::string>{"channel", "hint"},
          "rows that switch and rows that need a password");
  require(hasRowError(projectRows(project)), "a row whose device stopped answering");
  samples.push_back({"projectGroupedByRoom", "ProjectState", project});

  // A name too long for the field is shown with the reason.
  session.send("project.setNewName",
               {{"value", std::string(view::MAX_NAME_LENGTH + 1, 'x')}, {"seq", 2}});
  const std::string lamp = rowOf(projectRows(session.state("project")), LAMP);
  session.send("project.remove", {{"row", lamp}});
  // A removal takes two clicks on the same row, and the second counts only once the guard time has
  // passed on the manual clock.
  session.waitBeforeTheNextClick();
  session.send("project.remove", {{"row", lamp}});
  require(!session.state("project")["undo"].is_null(), "the offer to undo a removal");
  // The refused name was entered before the removal, so this one sample shows the field error and
  // the undo offer together.
  require(!session.state("project")["newName"]["field"]["error"].get<std::string>().empty(),
          "a field's error");
  samples.push_back({"projectWithUndo", "ProjectState", session.state("project")});
  samples.push_back({"rootAfterRemoval", "RootState", session.state("root")});
}

void scanWhereNothingAnswers(SampleSession& session, std::vector<StateSample>& samples) {
  // All simulated devices are in 10.0.0.x, so no address of this range answers.
  session.send("discovery.setRange", {{"value", "10.0.1.0/24"}, {"seq", 6}});
  session.send("discovery.scan");
  require(!session.state("discovery")["emptyResult"].is_null(), "the tips after an empty scan");
  samples.push_back({"discoveryFoundNothing", "DiscoveryState", session.state("discovery")});
}

void refuseRange(SampleSession& session, std::vector<StateSample>& samples) {
  session.send("discovery.setRange", {{"value", "10.0.0.0/8"}, {"seq", 7}});
  session.send("discovery.scan");
  // The refusal shows in the state and not as the command's outcome; send() would have thrown at a
  // refused command.
  require(session.state("discovery")["rangeInvalid"] == true, "a range that cannot be scanned");
  samples.push_back({"discoveryWithRefusedRange", "DiscoveryState", session.state("discovery")});
}

}  // namespace

std::vector<StateSample> collectStateSamples(SampleSession& session) {
  std::vector<StateSample> samples;
  // The notice comes from the unreadable settings file that the session wrote before starting the
  // core. The two samples below must be taken before a scan or a project changes the views.
  require(!session.state("root")["notices"].empty(), "a notice of a file set aside");
  samples.push_back({"rootAtStart", "RootState", session.state("root")});
  samples.push_back({"projectWithoutProject", "ProjectState", session.state("project")});
  findDevicesAndOpenForms(session, samples);
  buildProject(session, samples);
  scanWhereNothingAnswers(session, samples);
  refuseRange(session, samples);
  return samples;
}

std::string stateSamplesModule(const std::vector<StateSample>& samples) {
  // The set names each type once and in sorted order, however many samples share it; importing a
  // name twice would be an error in TypeScript.
  std::set<std::string> types;
  for (const auto& sample : samples) types.insert(sample.type);
  std::string module = generatedHeader(
      "View states that the core built, as the page renders them, each typed with the page's "
      "type.");
  module += "import type {";
  // The comma after the last name is valid in an import list.
  for (const auto& type : types) module += " " + type + ",";
  module += " } from '../src/view-states.js';\n";
  for (const auto& sample : samples) {
    // Names become exported constants as they are, so they must be unique and valid identifiers.
    module += "\nexport const " + sample.name + ": " + sample.type + " = " + literal(sample.state) +
              ";\n";
  }
  return module;
}

}  // namespace velmora::contract
