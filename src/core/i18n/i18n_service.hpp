#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/i18n/language.hpp"
#include "core/i18n/messages.hpp"
#include "core/i18n/translate.hpp"
#include "core/loop/observable.hpp"
#include "core/loop/one_shot_value.hpp"
#include "core/loop/subscription.hpp"
#include "core/storage/storage_service.hpp"

namespace velmora::i18n {

// The key of the chosen language in the settings file.
inline constexpr std::string_view LANGUAGE_KEY = "language";

// Holds the interface language. It starts with the first supported one of the user's preferred
// languages; a language the user picked in an earlier run replaces it once the settings file has
// been read, unless the user has picked one in this run before that.
// Lives on the core loop and must outlive the tasks it starts.
class I18nService {
 public:
  // Detects the language from `preferredLanguages`, applies it and starts load().
  I18nService(boost::asio::any_io_executor executor, storage::StorageService& storage,
              std::span<const std::string> preferredLanguages);
  I18nService(const I18nService&) = delete;
  I18nService& operator=(const I18nService&) = delete;

  // The current language.
  [[nodiscard]] Language language() const noexcept { return *m_current.get(); }
  // Calls back with each newly applied language. Not called with the current one.
  [[nodiscard]] loop::Subscription subscribe(std::function<void(Language)> callback);

  // The value the page puts into its document language attribute, such as "fr".
  [[nodiscard]] std::string_view documentLanguage() const noexcept { return m_documentLanguage; }

  // Whether the user has picked a language in this run.
  [[nodiscard]] bool chosen() const noexcept { return m_chosen; }
  [[nodiscard]] bool isReady() const noexcept { return m_loaded; }
  // Completes when the stored choice has been read and, where it applies, applied.
  [[nodiscard]] boost::asio::awaitable<void> ready() const;

  // The catalogue of the current language.
  [[nodiscard]] const Catalogue& messages() const { return messagesFor(language()); }
  // The text of `key` in the current language with its placeholders filled.
  [[nodiscard]] std::string t(MessageKey key, const MessageParams& params = {}) const;
  // The lookup of the current language, for a view to keep and call on its own; a view takes a
  // new one when the language changes.
  [[nodiscard]] Translate translator() const;

  // The user's choice: applied at once and stored without waiting; wins over the stored one.
  void setLanguage(Language language);
  // Reads the stored choice and applies it when it is one of the languages and the user has not
  // picked one in the meantime.
  [[nodiscard]] boost::asio::awaitable<void> load();
  // Makes `language` the current one and the document language.
  void apply(Language language);

 private:
  boost::asio::awaitable<void> loadOnce();

  storage::StorageService& m_storage;
  loop::Observable<Language> m_current;
  std::string m_documentLanguage;
  bool m_chosen = false;
  bool m_loaded = false;
  loop::OneShotValue<bool> m_ready;
};

}  // namespace velmora::i18n
