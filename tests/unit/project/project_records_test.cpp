/*
 * Checks the small records of a project and the helpers around them: when an assignment counts as
 * empty, how a new id is built, what survives the conversion between discovered and saved devices,
 * and how project files compare. fromBase36 and nowMillis serve the id test, which decodes the
 * time in an id and holds it against the clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>

#include "core/project/assignment.hpp"
#include "core/project/new_id.hpp"
#include "core/project/project_file.hpp"
#include "core/project/saved_device.hpp"

namespace velmora::project {
namespace {

TEST(Assignment, EmptyMeansBlankNameAndNoIds) {
  struct Case {
    Assignment assignment;
    bool empty;
  };
  // White space beyond ASCII counts as blank too, here the no-break, em and ideographic spaces and
  // U+FEFF.
  const Case cases[] = {
      {emptyAssignment(), true},
      {{" \t\r\n\v\f", {}, {}}, true},
      {{"\u00A0\u2003\u3000\uFEFF ", {}, {}}, true},
      {{" x ", {}, {}}, false},
      {{"\u200B", {}, {}}, false},  // a zero-width space is not white space
      {{"", "", {}}, false},        // an empty id is still an id
      {{"", {}, "r1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignment.name);
    EXPECT_EQ(isEmptyAssignment(c.assignment), c.empty);
  }
}

std::uint64_t fromBase36(const std::string& digits) {
  std::uint64_t number = 0;
  for (char digit : digits) {
    // Each digit shifts the number by one place in base 36: "1a" gives 1 * 36 + 10 = 46. Only 0-9
    // and lower-case letters are handled, which the test checks before it decodes.
    number =
        number * 36 + static_cast<std::uint64_t>(digit <= '9' ? digit - '0' : digit - 'a' + 10);
  }
  return number;
}

std::uint64_t nowMillis() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

TEST(NewId, IsTimeInBase36AndSixRandomDigits) {
  // Read before the first id is made, so it is a lower bound for all of them; the upper bound is
  // read anew after each id.
  const std::uint64_t before = nowMillis();
  std::set<std::string> randomParts;
  for (int i = 0; i < 20; ++i) {
    const std::string id = newId();
    const auto hyphen = id.find('-');
    ASSERT_NE(hyphen, std::string::npos) << id;
    const std::string time = id.substr(0, hyphen);
    const std::string random = id.substr(hyphen + 1);
    EXPECT_EQ(time.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    EXPECT_EQ(random.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    EXPECT_EQ(random.size(), 6U);
    EXPECT_GE(fromBase36(time), before);
    EXPECT_LE(fromBase36(time), nowMillis());
    randomParts.insert(random);
  }
  // Six digits allow 36^6, about 2.2 billion, values, so 20 draws should hardly ever repeat. The
  // bound still leaves room for a few repeats, but a constant or barely changing part fails.
  EXPECT_GT(randomParts.size(), 15U);
}

TEST(SavedDevice, ConversionsKeepTheDeviceFields) {
  const device::DiscoveredDevice found{.ip = "192.168.0.7",
                                       .generation = 2.5,
                                       .model = "S3PM",
                                       .mac = "0011223344AA",
                                       .name = "Pump",
                                       .authEnabled = true,
                                       .firmware = std::nullopt};
  const SavedDevice saved = toSavedDevice(found, {0, 2});
  EXPECT_EQ(saved.vendorId, "shelly");
  EXPECT_EQ(saved.channelIds, (std::vector<int>{0, 2}));
  EXPECT_EQ(saved.mac, found.mac);
  EXPECT_EQ(toDiscoveredDevice(saved), found);

  // Vendor and channels exist only in the saved form, so changing them must not alter the device
  // converted back.
  SavedDevice otherVendor = saved;
  otherVendor.vendorId = "acme";
  otherVendor.channelIds.clear();
  EXPECT_EQ(toDiscoveredDevice(otherVendor), found);
}

TEST(ProjectFile, EmptyAndEqualityByContent) {
  const ProjectFile empty = emptyProjectFile();
  EXPECT_TRUE(empty.projects.empty());
  EXPECT_FALSE(empty.activeProjectId);

  // Each file gets its own Project object. The two are equal only if the comparison follows the
  // pointers; comparing addresses would tell `one` and `twin` apart.
  const ProjectFile one{.projects = {std::make_shared<const Project>(Project{.id = "a"})}};
  const ProjectFile twin{.projects = {std::make_shared<const Project>(Project{.id = "a"})}};
  const ProjectFile other{.projects = {std::make_shared<const Project>(Project{.id = "b"})}};
  EXPECT_EQ(one, twin);
  EXPECT_NE(one, other);
  EXPECT_NE(one, empty);
}

}  // namespace
}  // namespace velmora::project
