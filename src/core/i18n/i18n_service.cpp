/*
 * Keeps the interface language in an observable and its tag in a separate string, and changes both
 * through apply(). Construction applies the detected language at once and starts a detached read
 * of the settings file, which may replace it later. A choice made through setLanguage() sets
 * m_chosen, which the pending read checks after it resumes, so the stored value cannot overwrite
 * the newer one. Text lookups build their translator from whatever language is current at the time
 * of the call.
 */
#include "core/i18n/i18n_service.hpp"

#include <utility>

#include "core/i18n/detect_language.hpp"
#include "core/i18n/translator.hpp"
#include "core/loop/spawn_detached.hpp"

namespace velmora::i18n {

// m_current already holds the detected language when the body runs, so apply() finds no change to
// announce here and only fills m_documentLanguage, which would otherwise stay empty.
I18nService::I18nService(boost::asio::any_io_executor executor, storage::StorageService& storage,
                         std::span<const std::string> preferredLanguages)
    : m_storage(storage), m_current(detectLanguage(preferredLanguages)), m_ready(executor) {
  // The document language is right from the first picture on.
  apply(language());
  // The constructor does not wait for this task. The coroutine keeps using this object and
  // m_storage, so both have to live until it ends.
  loop::spawnDetached(executor, loadOnce());
}

// The observable hands its listeners a handle to the value; the wrapper dereferences it so that
// callers receive a plain Language.
loop::Subscription I18nService::subscribe(std::function<void(Language)> callback) {
  return m_current.subscribe(
      [callback = std::move(callback)](const auto& language) { callback(*language); });
}

// Once m_loaded is set this returns without suspending; before that it waits for loadOnce() to set
// m_ready.
boost::asio::awaitable<void> I18nService::ready() const {
  if (m_loaded) co_return;
  // loadOnce() only ever sets true, so the value says nothing beyond the fact that it has arrived.
  const bool ignored = co_await m_ready.wait();
  (void)ignored;
}

std::string I18nService::t(MessageKey key, const MessageParams& params) const {
  return translatorFor(language())(key, params);
}

// The result belongs to the language current at this call; a later apply() does not change which
// language it was made for.
Translate I18nService::translator() const { return translatorFor(language()); }

// m_chosen is set before apply(), so a listener that asks chosen() during the change already gets
// true. It is never reset, and a load() that is still reading will then leave the language alone.
void I18nService::setLanguage(Language language) {
  m_chosen = true;
  apply(language);
  // Written even when the language is the one already in use, so picking the detected language
  // also makes it the stored choice.
  m_storage.startWrite(std::string{LANGUAGE_KEY}, std::string{languageTag(language)},
                       std::string{storage::SETTINGS_FILE});
}

// Leaves the detected language in place when the stored value is missing, is not a string or is
// not a known tag. It does not touch m_loaded or m_ready; loadOnce() does that.
boost::asio::awaitable<void> I18nService::load() {
  const nlohmann::json stored =
      co_await m_storage.read(std::string{LANGUAGE_KEY}, std::string{storage::SETTINGS_FILE});
  // get_ref() below throws when the JSON value is not a string, so this check has to come first.
  if (!stored.is_string()) co_return;
  const auto language = languageFromTag(stored.get_ref<const std::string&>());
  // A choice made while the stored one was being read is the newer wish.
  if (language && !m_chosen) apply(*language);
}

// The tag is updated before the observable, so a listener that reads documentLanguage() finds the
// new language there. Applying the current language again notifies nobody.
void I18nService::apply(Language language) {
  m_documentLanguage = std::string{languageTag(language)};
  if (*m_current.get() != language) {
    m_current.set(language);
  }
}

// m_loaded is set before m_ready, so a coroutine resumed from ready() sees isReady() return true.
// Both are set even when load() found nothing to apply, since ready() reports the end of the read
// and not a change of language.
boost::asio::awaitable<void> I18nService::loadOnce() {
  co_await load();
  m_loaded = true;
  m_ready.set(true);
}

}  // namespace velmora::i18n
