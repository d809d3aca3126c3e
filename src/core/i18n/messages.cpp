#include "core/i18n/messages.hpp"

#include "core/i18n/catalogues.hpp"

namespace velmora::i18n {

// constinit keeps this table out of dynamic initialisation, so it is usable from any other
// static initialiser.
constinit const std::array<std::reference_wrapper<const Catalogue>, LANGUAGES.size()> MESSAGES{
    std::cref(catalogues::DE), std::cref(catalogues::EN), std::cref(catalogues::ES),
    std::cref(catalogues::FR), std::cref(catalogues::HR)};

const Catalogue& messagesFor(Language language) { return MESSAGES[languageIndex(language)]; }

std::optional<std::string_view> findMessage(const Catalogue& catalogue, std::string_view key) {
  // A linear search over a hundred short keys costs less than building any index would save.
  for (const Message& message : catalogue) {
    if (message.key == key) return message.text;
  }
  return std::nullopt;
}

}  // namespace velmora::i18n
