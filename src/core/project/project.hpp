#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/project/assignment.hpp"
#include "core/project/label.hpp"
#include "core/project/saved_device.hpp"

namespace velmora::project {

// One project. It is held as a whole by the project file and replaced as a whole when it
// changes; its parts are plain values because a project is small (tens of devices) and copying
// it on a change costs less than sharing each part.
struct Project {
  std::string id{};    // never empty; never changes
  std::string name{};  // any text when loaded; the service keeps it trimmed and not empty
  std::vector<Label> categories{};
  std::vector<Label> rooms{};
  std::vector<SavedDevice> devices{};  // in the order added
  // Keyed by entity key: a device's MAC, or its MAC, a colon and a channel number.
  std::map<std::string, Assignment, std::less<>> assignments{};

  friend bool operator==(const Project&, const Project&) = default;
};

}  // namespace velmora::project
