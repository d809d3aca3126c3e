#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sample_session.hpp"

namespace velmora::contract {

// One view state as the page renders it, under a name that says what it shows, with the name of
// the page's type for it.
struct StateSample {
  std::string name;
  std::string type;
  nlohmann::json state;
};

// Leads the session through what the user does (a scan, a project with rooms and categories,
// sign-in forms, a device that stopped answering, a removal that can be undone, a scan that
// finds nothing, a range that cannot be scanned) and keeps the states on the way. Throws when a
// step did not lead where it should, so that the samples never quietly lose a part.
[[nodiscard]] std::vector<StateSample> collectStateSamples(SampleSession& session);

// A TypeScript module with each sample as a constant of its type: the type check then refuses a
// member that the page's types lack, and one that they require and the state lacks.
[[nodiscard]] std::string stateSamplesModule(const std::vector<StateSample>& samples);

}  // namespace velmora::contract
