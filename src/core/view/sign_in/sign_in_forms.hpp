#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/auth/credential_service.hpp"
#include "core/device/device_state_store.hpp"
#include "core/device/discovered_device.hpp"
#include "core/i18n/translate.hpp"
#include "core/loop/callback_list.hpp"
#include "core/loop/subscription.hpp"

namespace velmora::view {

// The field of the sign-in form that a problem is about: the page marks it, clears it and puts
// the focus there.
enum class SignInField : std::uint8_t { None, User, Password };

// The sign-in form of one device while it is open. The password is not part of it: it comes
// with the sign-in command and goes straight to the credentials.
struct SignInForm {
  std::string user;               // first generation only; prefilled with the default user
  std::int64_t userSeq = 0;       // the page's last edit of the user field that was applied
  bool remember = true;           // keep the password in the keyring
  bool busy = false;              // the device is being asked with the new password
  std::optional<i18n::MessageKey> problemKey;  // why the form was refused (none when it was not)
  i18n::MessageParams problemParams;
  SignInField problemField = SignInField::None;
  // Counts the problems the form has had, so that the page acts once on each, even when the
  // same problem comes twice in a row.
  std::uint32_t problemNumber = 0;
};

// How a sign-in ended.
enum class SignInOutcome {
  Ignored,   // another sign-in of the device was under way
  Refused,   // the form refused the fields before anything was sent; its problem says why
  Rejected,  // the device did not take the password, or could not be asked with it
  Accepted,
};

// Reads the device's status and brings the project's copy up to date, as the page that asks
// does it.
using RefreshDevice = std::function<boost::asio::awaitable<void>(device::DiscoveredDevice)>;

// Signing in to devices, shared by both pages: the open forms by device MAC, the sign-in itself,
// "forget password", and the notes that a password could not be kept in the keyring. Lives on
// the core loop.
class SignInForms {
 public:
  SignInForms(auth::CredentialService& credentials, device::DeviceStateStore& deviceStates);
  SignInForms(const SignInForms&) = delete;
  SignInForms& operator=(const SignInForms&) = delete;
  ~SignInForms();

  [[nodiscard]] const SignInForm* formFor(std::string_view mac) const;
  [[nodiscard]] bool passwordKnown(std::string_view mac) const;
  // The message key of the note on the device's last sign-in, if there is one. That no keyring
  // took a password is said once per run, on the device where it happened first.
  [[nodiscard]] std::optional<i18n::MessageKey> noticeFor(std::string_view mac) const;

  // Looks a protected device's password up in the keyring before its status is read; completes
  // at once for a device that reported no password.
  [[nodiscard]] boost::asio::awaitable<void> recall(const device::DiscoveredDevice& device);

  void open(const device::DiscoveredDevice& device);
  void cancel(std::string_view mac);
  void setUser(std::string_view mac, std::string user, std::int64_t seq);
  void setRemember(std::string_view mac, bool remember);

  // Reads the device with the password (and, for the first generation, the user name). When the
  // device accepts it, the form closes and, with remember, the password goes to the keyring;
  // otherwise it is dropped again and the form stays open. Ignored while the form is busy.
  [[nodiscard]] boost::asio::awaitable<SignInOutcome> signIn(device::DiscoveredDevice device,
                                                    std::string user, auth::Secret password,
                                                    bool remember, RefreshDevice refresh);

  // Drops the device's password from memory and the keyring, and reads the device again.
  [[nodiscard]] boost::asio::awaitable<void> forget(device::DiscoveredDevice device,
                                                    RefreshDevice refresh);

  // Called after every change of what the forms show.
  [[nodiscard]] loop::Subscription subscribe(std::function<void()> changed);

 private:
  void notify();
  [[nodiscard]] boost::asio::awaitable<void> keep(std::string mac, auth::Credentials credentials,
                                                  bool remember);

  auth::CredentialService& m_credentials;
  device::DeviceStateStore& m_deviceStates;
  std::map<std::string, SignInForm, std::less<>> m_forms;
  std::map<std::string, i18n::MessageKey, std::less<>> m_notices;
  // Once a keyring has refused a password, new forms no longer offer to remember one ticked.
  bool m_keyringRefused = false;
  loop::CallbackList<> m_changed;
  loop::Subscription m_passwordsSubscription;
  // Sign-ins still running when the forms are gone must not touch them; they check this first.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace velmora::view
