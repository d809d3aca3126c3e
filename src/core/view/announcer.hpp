#pragma once

#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/device/device_state_store.hpp"
#include "core/discovery/scan_settings.hpp"
#include "core/i18n/i18n_service.hpp"
#include "core/loop/callback_list.hpp"
#include "core/loop/subscription.hpp"
#include "core/view/sign_in/sign_in_forms.hpp"

namespace velmora::view {

// What the window's one polite live region says: the latest announcement. Each announcement has
// a number of its own, so that the same words said twice are heard twice. The pages announce
// what happens without the user looking (a scan's course, a request that failed); the root view
// shows it. Lives on the core loop.
class Announcer {
 public:
  void announce(std::string text);

  // Empties the live region without a word: after a change of language, what it said last is
  // in a language the page no longer speaks.
  void clear();

  [[nodiscard]] const std::string& text() const noexcept { return m_text; }
  [[nodiscard]] std::uint64_t number() const noexcept { return m_number; }

  // The live region's state: {"id": number, "text": text}.
  [[nodiscard]] nlohmann::json state() const;

  [[nodiscard]] loop::Subscription subscribe(std::function<void()> changed);

 private:
  std::string m_text;
  std::uint64_t m_number = 0;
  loop::CallbackList<> m_listeners;
};

// Which quarter of a scan has been reached: 0 at the start, 4 when every address is done. A scan
// announces the quarters in between, not every address.
[[nodiscard]] int scanQuarter(const discovery::ScanProgress& progress);

// Waits for a request that the user started for a device and then, when the device's state
// holds an error, announces the row's name with the error's text. The announcer, the store and
// the language service outlive every request.
[[nodiscard]] boost::asio::awaitable<void> announcingFailure(boost::asio::awaitable<void> request,
                                                             std::string mac, std::string rowLabel,
                                                             Announcer& announcer,
                                                             const device::DeviceStateStore& store,
                                                             const i18n::I18nService& language);

// Says how a sign-in that the user asked for ended: signed in to the device, or why not (the
// form's problem, or the device's error). One that was ignored says nothing.
void announceSignIn(const device::DiscoveredDevice& device, SignInOutcome outcome,
                    const SignInForms& forms, const device::DeviceStateStore& store,
                    const i18n::I18nService& language, Announcer& announcer);

}  // namespace velmora::view
