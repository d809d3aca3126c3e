/*
 * Checks how rows are put into groups by a project's rooms or categories. The local groupRows
 * passes the entity keys to groupRowIndexes and turns the indexes it returns back into keys, so
 * that the tests compare readable Shape values. homeProject supplies the labels and assignments
 * for them. The text form of the group mode is tested on its own at the end.
 */
#include "core/project/group_rows.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::project {
namespace {

std::vector<std::string> rowsFor(std::initializer_list<std::string> keys) { return keys; }

// A group as key, title and the entity keys of its rows.
struct Shape {
  std::string key;
  std::string title;
  std::vector<std::string> items;

  friend bool operator==(const Shape&, const Shape&) = default;
  // GoogleTest prints a Shape with this when a comparison fails; without it the message would show
  // raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const Shape& shape) {
    out << "{" << shape.key << ", " << shape.title << ",";
    for (const auto& item : shape.items) out << " " << item;
    return out << "}";
  }
};

// The rows, given by their entity keys, in their groups.
std::vector<Shape> groupRows(const std::vector<std::string>& keys, const Project* project,
                             GroupMode mode, std::string_view unassignedTitle) {
  // The views borrow the characters of `keys`, which therefore has to stay alive and unchanged
  // until the call returns.
  const std::vector<std::string_view> views(keys.begin(), keys.end());
  std::vector<Shape> shapes;
  for (const auto& group : groupRowIndexes(views, project, mode, unassignedTitle)) {
    Shape shape{group.key, group.title, {}};
    // The indexes count into the keys as passed in, so the same vector must be used to look them
    // up.
    for (const auto index : group.indexes) shape.items.push_back(keys[index]);
    shapes.push_back(shape);
  }
  return shapes;
}

Project homeProject() {
  Project project;
  project.id = "p1";
  project.rooms = {{"kitchen", "Kitchen"}, {"hall", "Hall"}, {"hall", "Hall again"}};
  project.categories = {{"light", "Light"}, {"heat", "Heat"}};
  // The members are name, category id and room id. "A:1" has a name but no label, and "D", which
  // the tests add as a row, has no assignment at all.
  project.assignments = {
      {"A:0", {"", "heat", "hall"}},
      {"A:1", {"Lamp", std::nullopt, std::nullopt}},
      {"B", {"", "light", "gone"}},  // its room was deleted
      {"C:2", {"", "light", "hall"}},
  };
  return project;
}

TEST(GroupRows, ByLabelInProjectOrderThenUnassigned) {
  const Project project = homeProject();
  const auto rows = rowsFor({"A:0", "A:1", "B", "C:2", "D"});
  struct Case {
    GroupMode mode;
    std::string unassignedTitle;
    std::vector<Shape> expected;
  };
  // By room, "A:0" and "C:2" fall under "hall". "A:1" has no room, "B" names a room that is not in
  // the project and "D" has no assignment, so these three end in the last group, whose key is
  // empty.
  const Case cases[] = {
      // Kitchen has no rows and gives no group; the repeated id "hall" groups under its first
      // label.
      {GroupMode::Room,
       "No room",
       {{"hall", "Hall", {"A:0", "C:2"}}, {"", "No room", {"A:1", "B", "D"}}}},
      {GroupMode::Category,
       "No category",
       {{"light", "Light", {"B", "C:2"}},
        {"heat", "Heat", {"A:0"}},
        {"", "No category", {"A:1", "D"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(groupModeText(c.mode)));
    EXPECT_EQ(groupRows(rows, &project, c.mode, c.unassignedTitle), c.expected);
  }
}

TEST(GroupRows, NoUnassignedGroupWhenEveryRowHasALabel) {
  const Project project = homeProject();
  // Rows keep the order in which they were given: "C:2" stays before "A:0", although the project
  // lists them the other way round.
  EXPECT_EQ(groupRows(rowsFor({"C:2", "A:0"}), &project, GroupMode::Room, "No room"),
            (std::vector<Shape>{{"hall", "Hall", {"C:2", "A:0"}}}));
}

TEST(GroupRows, UngroupedRowsFormOneUntitledGroup) {
  const Project project = homeProject();
  const auto rows = rowsFor({"D", "A:0", "B"});
  const std::vector<Shape> one{{"", "", {"D", "A:0", "B"}}};
  struct Case {
    const Project* project;
    GroupMode mode;
  };
  // Either a missing project or GroupMode::None is enough to switch grouping off; the title for
  // unassigned rows is then not used.
  const Case cases[] = {
      {&project, GroupMode::None},
      {nullptr, GroupMode::Room},
      {nullptr, GroupMode::Category},
      {nullptr, GroupMode::None},
  };
  for (const auto& [projectOrNull, mode] : cases) {
    SCOPED_TRACE(std::string(groupModeText(mode)) + (projectOrNull ? " with project" : ""));
    EXPECT_EQ(groupRows(rows, projectOrNull, mode, "No room"), one);
    EXPECT_TRUE(groupRows({}, projectOrNull, mode, "No room").empty());
  }
  // With a project and a mode, too, no rows give no groups, not an empty unassigned one.
  EXPECT_TRUE(groupRows({}, &project, GroupMode::Room, "No room").empty());
  EXPECT_TRUE(groupRows({}, &project, GroupMode::Category, "No category").empty());
}

TEST(GroupMode, TextRoundTrip) {
  for (GroupMode mode : {GroupMode::Room, GroupMode::Category, GroupMode::None}) {
    EXPECT_EQ(parseGroupMode(groupModeText(mode)), mode);
  }
  EXPECT_EQ(groupModeText(GroupMode::Category), "category");
  // Parsing is exact: another case, a plural or a trailing space gives no mode.
  for (std::string_view text : {"", "Room", "rooms", "none "}) {
    SCOPED_TRACE(std::string(text));
    EXPECT_EQ(parseGroupMode(text), std::nullopt);
  }
}

}  // namespace
}  // namespace velmora::project
