#include "core/view/sign_in/sign_in_forms.hpp"

#include <utility>

#include "core/auth/basic_authorization.hpp"
#include "core/project/error_message_keys.hpp"
#include "core/view/field_limits.hpp"

namespace velmora::view {
namespace {

// Why the form cannot be sent as it stands: a message key and its parameters, or no key when it
// can. The page's fields take no longer texts, and a longer one that arrives anyway is never sent.
struct Problem {
  std::optional<i18n::MessageKey> key;
  i18n::MessageParams params;
  SignInField field = SignInField::None;
};

Problem tooLong(std::size_t maxLength, SignInField field) {
  return {i18n::MessageKey("field.tooLong"), {{"max", std::to_string(maxLength)}}, field};
}

// The fields in the order the form shows them, so that the first one at fault is named.
Problem problemWith(bool firstGeneration, std::string_view user, std::string_view password) {
  if (firstGeneration && (user.empty() || !auth::isBasicUser(user))) {
    return {i18n::MessageKey("signIn.badUser"), {}, SignInField::User};
  }
  if (firstGeneration && !fitsField(user, MAX_USER_LENGTH)) {
    return tooLong(MAX_USER_LENGTH, SignInField::User);
  }
  // No device takes an empty password, and asking one with it only costs a refusal.
  if (password.empty()) return {i18n::MessageKey("signIn.emptyPassword"), {}, SignInField::Password};
  if (!fitsField(password, MAX_PASSWORD_LENGTH)) {
    return tooLong(MAX_PASSWORD_LENGTH, SignInField::Password);
  }
  return {};
}

void putProblem(SignInForm& form, Problem problem) {
  form.problemKey = std::move(problem.key);
  form.problemParams = std::move(problem.params);
  form.problemField = problem.field;
  if (form.problemKey) ++form.problemNumber;
}

// Puts on the form why it cannot be sent; true when it can.
bool formReady(SignInForm& form, bool firstGeneration, std::string_view user,
               std::string_view password) {
  putProblem(form, problemWith(firstGeneration, user, password));
  return !form.problemKey;
}

// Why the device did not take the password, as the row's status says it.
Problem rejection(const device::DeviceState& state) {
  if (!state.error) return {i18n::MessageKey("error.wrongPassword"), {}, SignInField::Password};
  return {project::errorMessageKey(state.error->code), state.error->params, SignInField::Password};
}

}  // namespace

SignInForms::SignInForms(auth::CredentialService& credentials,
                         device::DeviceStateStore& deviceStates)
    : m_credentials(credentials), m_deviceStates(deviceStates) {
  // "Forget password" follows whether a password is known, wherever it came from.
  m_passwordsSubscription = m_credentials.memory().subscribe([this] { notify(); });
}

SignInForms::~SignInForms() { *m_alive = false; }

void SignInForms::notify() { m_changed.invoke(); }

loop::Subscription SignInForms::subscribe(std::function<void()> changed) {
  return m_changed.add(std::move(changed));
}

const SignInForm* SignInForms::formFor(std::string_view mac) const {
  const auto found = m_forms.find(mac);
  return found == m_forms.end() ? nullptr : &found->second;
}

bool SignInForms::passwordKnown(std::string_view mac) const {
  return m_credentials.memory().knows(mac);
}

std::optional<i18n::MessageKey> SignInForms::noticeFor(std::string_view mac) const {
  const auto found = m_notices.find(mac);
  return found == m_notices.end() ? std::nullopt : std::optional(found->second);
}

boost::asio::awaitable<void> SignInForms::recall(const device::DiscoveredDevice& device) {
  if (device.authEnabled) co_await m_credentials.recall(device.mac);
}

void SignInForms::open(const device::DiscoveredDevice& device) {
  if (m_forms.contains(device.mac)) return;
  SignInForm form;
  form.user = std::string(auth::DEFAULT_BASIC_USER);
  form.remember = !m_keyringRefused;
  if (const auto known = m_credentials.memory().find(device.mac)) form.user = known->user;
  m_forms.emplace(device.mac, std::move(form));
  notify();
}

void SignInForms::cancel(std::string_view mac) {
  const auto found = m_forms.find(mac);
  // A sign-in under way ends on its own; the form stays until it has.
  if (found == m_forms.end() || found->second.busy) return;
  m_forms.erase(found);
  notify();
}

void SignInForms::setUser(std::string_view mac, std::string user, std::int64_t seq) {
  const auto found = m_forms.find(mac);
  if (found == m_forms.end()) return;
  found->second.user = std::move(user);
  found->second.userSeq = seq;
  notify();
}

void SignInForms::setRemember(std::string_view mac, bool remember) {
  const auto found = m_forms.find(mac);
  if (found == m_forms.end()) return;
  found->second.remember = remember;
  notify();
}

boost::asio::awaitable<SignInOutcome> SignInForms::signIn(device::DiscoveredDevice device,
                                                 std::string user, auth::Secret password,
                                                 bool remember, RefreshDevice refresh) {
  const std::string mac = device.mac;
  auto found = m_forms.find(mac);
  if (found == m_forms.end()) {
    open(device);
    found = m_forms.find(mac);
  }
  auto& form = found->second;
  if (form.busy) co_return SignInOutcome::Ignored;
  const bool firstGeneration = device.generation == 1;
  form.user = user;
  form.remember = remember;
  if (!formReady(form, firstGeneration, user, password.view())) {
    notify();
    co_return SignInOutcome::Refused;
  }
  form.busy = true;
  m_notices.erase(mac);
  notify();

  auth::Credentials credentials{firstGeneration ? std::move(user)
                                                : std::string(auth::DIGEST_USER),
                                std::move(password)};
  m_credentials.memory().keep(mac, credentials);
  const std::weak_ptr<bool> alive = m_alive;
  // Whoever signs in has seen the device ask for a password, whatever its saved record says;
  // the refresh brings the record up to date with that.
  device.authEnabled = true;
  co_await refresh(std::move(device));
  if (alive.expired()) co_return SignInOutcome::Ignored;

  const auto state = m_deviceStates.stateFor(mac);
  const bool accepted = !state.error && !state.locked;
  if (!accepted) {
    // A password the device did not take, or could not be asked with, is not kept.
    m_credentials.memory().drop(mac);
    if (auto again = m_forms.find(mac); again != m_forms.end()) {
      again->second.busy = false;
      putProblem(again->second, rejection(state));
    }
    notify();
    co_return SignInOutcome::Rejected;
  }
  // The device's reply settled the password in memory (kept as its Digest key where it went out
  // with Digest); the keyring learns how it was accepted, so that a later run never sends one
  // accepted with Digest with Basic either.
  credentials.acceptedWith = firstGeneration ? auth::AuthScheme::Basic : auth::AuthScheme::Digest;
  m_forms.erase(mac);
  notify();
  co_await keep(mac, std::move(credentials), remember);
  co_return SignInOutcome::Accepted;
}

boost::asio::awaitable<void> SignInForms::keep(std::string mac, auth::Credentials credentials,
                                               bool remember) {
  const std::weak_ptr<bool> alive = m_alive;
  if (!remember) {
    // For this run only: a password stored by an earlier run must not outlive it.
    co_await m_credentials.unstore(std::move(mac));
    co_return;
  }
  const bool stored = co_await m_credentials.remember(mac, std::move(credentials));
  if (alive.expired() || stored || std::exchange(m_keyringRefused, true)) co_return;
  m_notices.insert_or_assign(std::move(mac), i18n::MessageKey("signIn.notStored"));
  notify();
}

boost::asio::awaitable<void> SignInForms::forget(device::DiscoveredDevice device,
                                                 RefreshDevice refresh) {
  const std::string mac = device.mac;
  const auto form = m_forms.find(mac);
  if (form != m_forms.end() && form->second.busy) co_return;
  if (form != m_forms.end()) m_forms.erase(form);
  m_notices.erase(mac);
  const std::weak_ptr<bool> alive = m_alive;
  // Memory first, at once, then the keyring: the read that follows looks the password up again
  // where the device is protected, and must find it nowhere.
  m_credentials.memory().drop(mac);
  notify();
  co_await m_credentials.unstore(mac);
  if (alive.expired()) co_return;
  co_await refresh(std::move(device));
}

}  // namespace velmora::view
