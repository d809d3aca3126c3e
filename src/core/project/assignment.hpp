#pragma once

#include <optional>
#include <string>

namespace velmora::project {

// The user's data for one switchable entity of a project.
struct Assignment {
  std::string name;  // as typed, blanks included; empty when none
  std::optional<std::string> categoryId;
  std::optional<std::string> roomId;

  friend bool operator==(const Assignment&, const Assignment&) = default;
};

[[nodiscard]] Assignment emptyAssignment();

// True when the name holds nothing but white space and neither a category nor a room is set.
// White space is what a trim removes: ASCII blanks and line breaks and the Unicode spaces.
[[nodiscard]] bool isEmptyAssignment(const Assignment& assignment);

}  // namespace velmora::project
