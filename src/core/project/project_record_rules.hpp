#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/project/assignment.hpp"
#include "core/project/label.hpp"
#include "core/project/saved_device.hpp"

namespace velmora::project {

// The loader's rules for the single records of a stored project file, each given the record's
// stored JSON value. None means the record is dropped. Never throw on any value.

// A room or category: an object whose `id` and `name` are both non-empty texts.
[[nodiscard]] std::optional<Label> loadLabel(const nlohmann::json& stored);

// A device: an object with non-empty texts `mac` and `ip` and a number `generation`; every other
// field takes its default when it has the wrong type.
[[nodiscard]] std::optional<SavedDevice> loadDevice(const nlohmann::json& stored);

// An assignment: any object; fields of the wrong type take their defaults. Empty texts stay.
[[nodiscard]] std::optional<Assignment> loadAssignment(const nlohmann::json& stored);

// The text of a project's `id` (non-empty) or `name` (any text).
[[nodiscard]] std::optional<std::string> projectId(const nlohmann::json& stored);
[[nodiscard]] std::optional<std::string> projectName(const nlohmann::json& stored);

}  // namespace velmora::project
