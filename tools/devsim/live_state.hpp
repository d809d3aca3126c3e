#pragma once

#include <string>
#include <vector>

#include "devsim/household.hpp"
#include "devsim/simulated_cover.hpp"

namespace velmora::devsim {

// What a device's requests change while the simulator runs: its mode (first generation), its
// switches, covers and lights.
struct LiveState {
  std::string mode;
  std::vector<bool> switches;
  std::vector<SimulatedCover> covers;
  std::vector<LightSpec> lights;

  // As the description has it.
  [[nodiscard]] static LiveState from(const DeviceSpec& spec) {
    LiveState state{spec.mode, spec.switches, {}, spec.lights};
    for (const auto& cover : spec.covers) state.covers.emplace_back(cover);
    return state;
  }

  // The covers that the device reports and drives: a first-generation device drives its
  // rollers only in roller mode.
  [[nodiscard]] bool coversWork(const DeviceSpec& spec) const {
    return !spec.firstGeneration() || mode == "roller";
  }
};

}  // namespace velmora::devsim
