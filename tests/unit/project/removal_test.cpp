/*
 * Checks that a removal can be taken back after further changes to the file. A Removal is recorded
 * while the thing is still there, a separate function then does the removing, and
 * withRemovalUndone later merges the recorded part into whatever the file has become. The
 * functions give back a new ProjectFile, so one household() value serves as the start, as input to
 * the removal and as the base of the expected result.
 */
#include "core/project/removal.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::project {
namespace {

SavedDevice device(const std::string& mac) {
  SavedDevice saved;
  saved.mac = mac;
  saved.ip = "10.0.0.1";
  saved.model = "SHSW-25";
  saved.generation = 1;
  saved.channelIds = {0, 1};
  return saved;
}

// "p1" (active) holds the devices A, B and C, the rooms r1 and r2, the category c1 and
// assignments that refer to them; "p2" holds nothing.
ProjectFile household() {
  Project home{.id = "p1", .name = "Home"};
  home.rooms = {{"r1", "Kitchen"}, {"r2", "Hall"}};
  home.categories = {{"c1", "Light"}};
  home.devices = {device("A"), device("B"), device("C")};
  // "A:0" has a name and a category besides its room, "A:1" has nothing but the room. Losing r1
  // therefore strips the one and leaves the other without content, and undo has to bring back
  // both.
  home.assignments = {{"A:0", {"Lamp", "c1", "r1"}},
                      {"A:1", {"", std::nullopt, "r1"}},
                      {"B:0", {"Plug", std::nullopt, "r2"}}};
  Project garage{.id = "p2", .name = "Garage"};
  return ProjectFile{.projects = {std::make_shared<const Project>(home),
                                  std::make_shared<const Project>(garage)},
                     .activeProjectId = "p1"};
}

const Project& home(const ProjectFile& file) {
  for (const auto& project : file.projects) {
    if (project->id == "p1") return *project;
  }
  throw std::runtime_error("no p1");
}

ProjectFile changedHome(const ProjectFile& file, const ProjectChange& change) {
  // Works on the active project, so it reaches "p1" as long as that is the active one; the rows
  // that delete "p1" do not use it.
  return withActiveProjectChanged(file, change);
}

// Each removal, a change made after it, and the file that undoing it must give: what the removal
// took comes back in its place, and what changed in between stays.
TEST(Removal, UndoPutsBackWhatWasTakenAndKeepsWhatChangedInBetween) {
  struct Case {
    std::string name;
    std::function<std::optional<Removal>(const ProjectFile&)> taken;
    std::function<ProjectFile(const ProjectFile&)> remove;
    std::function<ProjectFile(const ProjectFile&)> between;
    std::function<ProjectFile(const ProjectFile&)> expected;  // from the file before the removal
  };
  const auto same = [](const ProjectFile& file) { return file; };
  // The first two rows expect the very file from before: "p1" is first and active again, even when
  // "p2" was chosen in between. Where the device was added again, undo must end with one A, in its
  // old place and with its assignments, not with two.
  const Case cases[] = {
      {"a project, active and first", [](const auto& f) { return projectDeletion(f, "p1"); },
       [](const auto& f) { return withoutProject(f, "p1"); }, same, same},
      {"a project while another was chosen",
       [](const auto& f) { return projectDeletion(f, "p1"); },
       [](const auto& f) { return withoutProject(f, "p1"); },
       [](const auto& f) { return withActiveProjectId(f, "p2"); }, same},
      {"a device", [](const auto& f) { return deviceRemoval(f, "A"); },
       [&](const auto& f) { return changedHome(f, [](const Project& p) { return withoutDevice(p, "A"); }); },
       same, same},
      {"a device added again meanwhile", [](const auto& f) { return deviceRemoval(f, "A"); },
       [&](const auto& f) { return changedHome(f, [](const Project& p) { return withoutDevice(p, "A"); }); },
       [&](const auto& f) {
         return changedHome(f, [](const Project& p) { return withDeviceSaved(p, device("A")); });
       },
       same},
      {"a device whose room went meanwhile", [](const auto& f) { return deviceRemoval(f, "A"); },
       [&](const auto& f) { return changedHome(f, [](const Project& p) { return withoutDevice(p, "A"); }); },
       [&](const auto& f) {
         return changedHome(f, [](const Project& p) { return withoutLabel(p, LabelList::Rooms, "r1"); });
       },
       [&](const auto& f) {
         // The expected file never lost A but lost r1: undo must not bring back a reference to a
         // missing room, so "A:0" returns as Lamp with c1 and no room.
         return changedHome(f, [](const Project& p) { return withoutLabel(p, LabelList::Rooms, "r1"); });
       }},
      {"a room with its references", [](const auto& f) { return labelRemoval(f, LabelList::Rooms, "r1"); },
       [&](const auto& f) {
         return changedHome(f, [](const Project& p) { return withoutLabel(p, LabelList::Rooms, "r1"); });
       },
       same, same},
      {"a room whose entity got another meanwhile",
       [](const auto& f) { return labelRemoval(f, LabelList::Rooms, "r1"); },
       [&](const auto& f) {
         return changedHome(f, [](const Project& p) { return withoutLabel(p, LabelList::Rooms, "r1"); });
       },
       [&](const auto& f) {
         AssignmentChange change;
         // An optional within an optional: set with a value it gives a room, set but empty it
         // clears the room, and not set it leaves the room alone.
         change.roomId = std::optional<std::string>("r2");
         return changedHome(f, [change](const Project& p) { return withAssignment(p, "A:0", change); });
       },
       [&](const auto& f) {
         AssignmentChange change;
         // The choice made in between wins for "A:0", which keeps r2, while "A:1" gets r1 back
         // along with the room itself.
         change.roomId = std::optional<std::string>("r2");
         return changedHome(f, [change](const Project& p) { return withAssignment(p, "A:0", change); });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProjectFile before = household();
    // Has to come before the removal: it records what is there, and afterwards there would be
    // nothing to find.
    const auto removal = c.taken(before);
    ASSERT_TRUE(removal.has_value());
    const ProjectFile after = c.between(c.remove(before));
    // Without this a removal that did nothing could pass, as both files would be equal to begin
    // with.
    ASSERT_NE(after, c.expected(before)) << "the removal took something";
    EXPECT_EQ(withRemovalUndone(after, *removal), c.expected(before));
  }
}

TEST(Removal, NothingIsTakenFromWhatIsNotThere) {
  const ProjectFile file = household();
  EXPECT_FALSE(projectDeletion(file, "p9"));
  EXPECT_FALSE(deviceRemoval(file, "Z"));
  // r1 exists, but as a room; the id counts within the named list alone.
  EXPECT_FALSE(labelRemoval(file, LabelList::Categories, "r1"));
  ProjectFile none = file;
  none.activeProjectId.reset();
  EXPECT_FALSE(deviceRemoval(none, "A")) << "only the active project's devices";
  // A project that is gone by now gets nothing back.
  const auto removal = deviceRemoval(file, "A");
  ASSERT_TRUE(removal);
  const ProjectFile gone = withoutProject(file, "p1");
  EXPECT_EQ(withRemovalUndone(gone, *removal), gone);
  EXPECT_EQ(home(file).devices.size(), 3U);
}

}  // namespace
}  // namespace velmora::project
