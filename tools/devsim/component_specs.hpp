#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devsim/household.hpp"

namespace velmora::devsim {

// Readers of a device's working parts in a household file. Each appends what it reads and
// answers an empty text, or the reason why the member is refused (without the member's name).

[[nodiscard]] std::string readCovers(const nlohmann::json& member, std::vector<CoverSpec>& covers);
[[nodiscard]] std::string readLights(const nlohmann::json& member, std::vector<LightSpec>& lights);
[[nodiscard]] std::string readMeters(const nlohmann::json& member, std::vector<MeterSpec>& meters);
// Active power values in W: an array of numbers, none negative.
[[nodiscard]] std::string readPowerList(const nlohmann::json& member, std::vector<double>& power);

// Whether a meter component belongs to the given generation's interface.
[[nodiscard]] bool isMeterOf(const std::string& component, bool firstGeneration);

}  // namespace velmora::devsim
