#pragma once

// What a device row shows, in two halves: project/build_rows.hpp decides which rows there are and
// what each knows (one per switch channel, the device's state, the project's assignment); this
// file turns one such row into the view state that the page renders, with the rules of what can
// be switched. The pages add the row ids and the actions (view/device_row_actions.hpp).

#include <nlohmann/json.hpp>
#include <string>

#include "core/i18n/translate.hpp"
#include "core/view/rows/device_row.hpp"

namespace velmora::view {

// True while the row's channel can be switched: its device is neither busy nor locked and the
// channel's state is known. An error alone does not forbid switching, but a failed request
// leaves no status behind, so the state is unknown until the next successful read.
[[nodiscard]] bool canSwitch(const view::DeviceRow& row);

// The parts the device has but the program cannot switch, joined by ", "; "" without a status.
[[nodiscard]] std::string unsupportedInfo(const view::DeviceRow& row);

// The state of one device row as the page's app-device-row renders it: the picture, vendor,
// name, facts, lock sign, tags and exactly one status case (a channel with its buttons, the
// loading hint, the lock hint, the error with its try-again button, or why the device cannot be
// switched). `id` is the row's identity in its list, which commands name it by.
[[nodiscard]] nlohmann::json deviceRowState(const view::DeviceRow& row, const std::string& id,
                                            const i18n::Translate& t);

}  // namespace velmora::view
