#include "core/view/session_language.hpp"

#include <utility>

#include "core/i18n/detect_language.hpp"

namespace velmora::view {

SessionLanguage::SessionLanguage(std::span<const std::string> preferredTags)
    : m_language(i18n::detectLanguage(preferredTags)) {}

void SessionLanguage::setLanguage(i18n::Language language) {
  if (language == m_language) {
    return;
  }
  m_language = language;
  // A copy, so that a listener that adds another does not disturb this round.
  const auto listeners = m_listeners;
  for (const auto& listener : listeners) {
    listener();
  }
}

void SessionLanguage::onChange(std::function<void()> listener) {
  m_listeners.push_back(std::move(listener));
}

}  // namespace velmora::view
