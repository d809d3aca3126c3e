/*
 * Checks the wording of failed saves: first the reason for a single failure in a given language,
 * then the whole banner for a status that holds two. Both tests pair an error code with the
 * system's own text and compare against literal sentences, so a changed translation fails here as
 * well.
 */
#include "core/view/storage_messages.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "core/i18n/translator.hpp"

namespace velmora::view {
namespace {

using i18n::Language;

storage::SaveFailure failure(std::error_code error, std::string reason) {
  return storage::SaveFailure{"projects.json", std::move(reason), error};
}

// The generic category reads the number as an errno value, so EACCES equals
// std::errc::permission_denied.
std::error_code posix(int code) { return {code, std::generic_category()}; }

TEST(SaveFailureReason, AKnownCauseIsSaidInTheUsersLanguageAnyOtherInTheSystemsWords) {
  struct Case {
    const char* what;
    std::error_code error;
    Language language;
    std::string expected;
  };
  // EIO is a code without a wording of its own and the last case has no code; both must return the
  // reason text unchanged, whatever the language.
  const Case cases[] = {
      {"no space", posix(ENOSPC), Language::De, "kein Speicherplatz mehr frei"},
      {"access denied", posix(EACCES), Language::Fr, "accès refusé"},
      {"not permitted", posix(EPERM), Language::Es, "acceso denegado"},
      {"read-only", posix(EROFS), Language::Hr, "pogon je samo za čitanje"},
      {"a folder in the way", posix(EISDIR), Language::En,
       "a folder of the same name is in the way"},
      {"another error", posix(EIO), Language::De, "the system's words"},
      {"no error code", std::error_code(), Language::De, "the system's words"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(saveFailureReason(failure(c.error, "the system's words"), i18n::translatorFor(c.language)),
              c.expected);
  }
}

TEST(SaveFailureReason, TheBannerNamesEachFileWithItsReason) {
  storage::StorageStatus status;
  EXPECT_TRUE(saveProblemState(status, i18n::translatorFor(Language::De)).is_null());
  // The second failure keeps its English text inside the German sentence.
  status.failures = {failure(posix(EACCES), "Permission denied"),
                     {"settings.json", "Input/output error", posix(EIO)}};
  EXPECT_EQ(saveProblemState(status, i18n::translatorFor(Language::De))["text"],
            "Die Änderungen konnten nicht gespeichert werden (projects.json: Zugriff verweigert; "
            "settings.json: Input/output error). Sie bleiben erhalten, solange Velmora geöffnet "
            "ist, und das Speichern wird erneut versucht.");
}

}  // namespace
}  // namespace velmora::view
