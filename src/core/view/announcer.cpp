/*
 * Turns events into the sentences of the live region. The Announcer holds the latest text with a
 * number that grows at each change, and calls its listeners once both are set, so a listener that
 * reads state() gets a matching pair. The free functions measure a scan's progress and put a
 * device's stored error or a sign-in's outcome into the current language.
 */
#include "core/view/announcer.hpp"

#include <utility>

#include "core/project/error_message_keys.hpp"

namespace velmora::view {

void Announcer::announce(std::string text) {
  m_text = std::move(text);
  ++m_number;
  m_listeners.invoke();
}

void Announcer::clear() {
  // With nothing to clear, the number stays and no listener is called.
  if (m_text.empty()) return;
  m_text.clear();
  ++m_number;
  m_listeners.invoke();
}

nlohmann::json Announcer::state() const { return {{"id", m_number}, {"text", m_text}}; }

loop::Subscription Announcer::subscribe(std::function<void()> changed) {
  return m_listeners.add(std::move(changed));
}

int scanQuarter(const discovery::ScanProgress& progress) {
  // A total of 0 is handled here, before the division below could meet it.
  if (progress.total == 0 || progress.done >= progress.total) {
    return progress.total == 0 ? 0 : 4;
  }
  // Division rounds down, so a quarter counts only once it is full: of 254 addresses, 63 done give
  // 252 / 254 = 0 and 64 give 256 / 254 = 1.
  return static_cast<int>(progress.done * 4 / progress.total);
}

boost::asio::awaitable<void> announcingFailure(boost::asio::awaitable<void> request,
                                               std::string mac, std::string rowLabel,
                                               Announcer& announcer,
                                               const device::DeviceStateStore& store,
                                               const i18n::I18nService& language) {
  // The outcome is read from the store after the wait, not from the request. If the request
  // throws, the exception passes on to the caller and nothing is announced.
  co_await std::move(request);
  const auto state = store.stateFor(mac);
  if (!state.error) {
    co_return;
  }
  const auto t = language.translator();
  const auto error = t(project::errorMessageKey(state.error->code), state.error->params);
  announcer.announce(t("announce.rowError", {{"device", rowLabel}, {"error", error}}));
}

void announceSignIn(const device::DiscoveredDevice& device, SignInOutcome outcome,
                    const SignInForms& forms, const device::DeviceStateStore& store,
                    const i18n::I18nService& language, Announcer& announcer) {
  const auto t = language.translator();
  // The device as the sign-in form names it.
  const i18n::MessageParams named{{"device", device.name.value_or(device.ip)}};
  const auto failed = [&](const std::string& why) {
    announcer.announce(t("announce.signInFailed", {{"device", named.at("device")}, {"error", why}}));
  };
  switch (outcome) {
    case SignInOutcome::Ignored:
      return;
    case SignInOutcome::Accepted: {
      // That the keyring took no password is said with the sign-in, the one time it is shown.
      const auto notice = forms.noticeFor(device.mac);
      announcer.announce(notice ? t("announce.signedIn", named) + " " + t(*notice, {})
                                : t("announce.signedIn", named));
      return;
    }
    case SignInOutcome::Refused: {
      const auto* form = forms.formFor(device.mac);
      // Without a form, or with a form that names no problem, nothing is said.
      if (form && form->problemKey) failed(t(*form->problemKey, form->problemParams));
      return;
    }
    case SignInOutcome::Rejected: {
      const auto state = store.stateFor(device.mac);
      failed(state.error ? t(project::errorMessageKey(state.error->code), state.error->params)
                         : t("error.wrongPassword", {}));
      return;
    }
  }
}

}  // namespace velmora::view
