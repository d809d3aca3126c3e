#pragma once

#include <string>

namespace velmora::project {

// A room or a category of a project. Names need not be unique; ids are (within the project).
struct Label {
  std::string id;    // never empty
  std::string name;  // never empty

  friend bool operator==(const Label&, const Label&) = default;
};

}  // namespace velmora::project
