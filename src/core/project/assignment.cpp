/*
 * Builds the empty assignment and recognises one; an id that holds an empty string still counts as
 * set.
 */
#include "core/project/assignment.hpp"

#include "core/text/white_space.hpp"

namespace velmora::project {

Assignment emptyAssignment() { return {}; }

bool isEmptyAssignment(const Assignment& assignment) {
  return text::trimWhiteSpace(assignment.name).empty() && !assignment.categoryId &&
         !assignment.roomId;
}

}  // namespace velmora::project
