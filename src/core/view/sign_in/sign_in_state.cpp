/*
 * Builds the JSON for the sign-in part of a device row from the row's state and the sign-in forms.
 * signInState() looks up the open form and the notes by the device's MAC, decides which parts
 * apply, and leaves an open form to formState(). Nothing here changes the forms; each call works
 * from their present state.
 */
#include "core/view/sign_in/sign_in_state.hpp"

#include <string>

#include "core/view/field_limits.hpp"

namespace velmora::view {
namespace {

using nlohmann::json;

const char* fieldName(SignInField field) {
  switch (field) {
    case SignInField::User:
      return "user";
    case SignInField::Password:
      return "password";
    case SignInField::None:
      // None leaves the switch and gives the empty string, so the page always gets a string for
      // problemField.
      break;
  }
  return "";
}

json formState(const view::DeviceRow& row, const SignInForm& form, const i18n::Translate& t) {
  const auto& device = row.device;
  // The user name is asked only where the device has one of its own choosing.
  const bool userFits = fitsField(form.user, MAX_USER_LENGTH);
  const json userField = {
      {"value", form.user},
      {"seq", form.userSeq},
      {"maxLength", MAX_USER_LENGTH},
      {"error",
       userFits ? std::string() : t("field.tooLong", {{"max", std::to_string(MAX_USER_LENGTH)}})}};
  // Null for any generation but the first tells the page to leave the user field out; userField is
  // then built but not sent.
  const json user = device.generation == 1
                        ? json{{"field", userField}, {"label", t("signIn.user", {})}}
                        : json(nullptr);
  return {
      {"label", t("signIn.label", {{"device", device.name.value_or(device.ip)}})},
      {"user", user},
      {"passwordLabel", t("signIn.password", {})},
      {"passwordMaxLength", MAX_PASSWORD_LENGTH},
      {"remember", {{"checked", form.remember}, {"label", t("signIn.remember", {})}}},
      {"submit",
       {{"text", form.busy ? t("signIn.busy", {}) : t("signIn.submit", {})}, {"busy", form.busy}}},
      {"cancel", {{"text", t("signIn.cancel", {})}, {"disabled", form.busy}}},
      {"problem", form.problemKey ? t(*form.problemKey, form.problemParams) : std::string()},
      {"problemField", fieldName(form.problemField)},
      {"problemId", form.problemNumber}};
}

}  // namespace

json signInState(const view::DeviceRow& row, const SignInForms& forms,
                 const i18n::Translate& t) {
  const auto& mac = row.device.mac;
  const SignInForm* form = forms.formFor(mac);
  // An open form rules out both the offer and "forget password", but not the notice, which can
  // stand beside any of them. A locked device that is busy gets no offer until it is idle again.
  const bool offer = form == nullptr && row.state.locked && !row.state.busy;
  const bool forget = form == nullptr && forms.passwordKnown(mac);
  const auto noticeKey = forms.noticeFor(mac);
  if (form == nullptr && !offer && !forget && !noticeKey) return nullptr;
  // Parts that do not apply are null, except the notice, which is then an empty string.
  return {{"offer", offer ? json{{"text", t("signIn.open", {})}} : json(nullptr)},
          {"form", form ? formState(row, *form, t) : json(nullptr)},
          {"forget", forget ? json{{"text", t("signIn.forget", {})}} : json(nullptr)},
          {"notice", noticeKey ? t(*noticeKey, {}) : std::string()}};
}

}  // namespace velmora::view
