#pragma once

#include <nlohmann/json.hpp>

#include "core/i18n/translate.hpp"
#include "core/view/rows/device_row.hpp"
#include "core/view/sign_in/sign_in_forms.hpp"

namespace velmora::view {

// The sign-in part of a device's first row, as app-device-row renders it: the offer to sign in
// (a locked device without an open form), the open form, "forget password" (a device whose
// password is known) and the note of the last sign-in; null when none of them applies. The
// form never carries the password.
[[nodiscard]] nlohmann::json signInState(const view::DeviceRow& row, const SignInForms& forms,
                                         const i18n::Translate& t);

}  // namespace velmora::view
