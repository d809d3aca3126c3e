/*
 * Tests how the language service settles on a language from the preferred list, the stored setting
 * and an explicit choice. A harness writes the settings file, creates the service and runs the
 * event loop on demand. Expectations placed before run() therefore see the detected language, and
 * those after it see the result of the finished read or write. The settings file is then read back
 * to check what was stored.
 */
#include "core/i18n/i18n_service.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../storage/store_test_support.hpp"

namespace velmora::i18n {
namespace {

namespace asio = boost::asio;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using storage::testing::readText;
using storage::testing::RecordingStoreAccess;
using storage::testing::TemporaryFolder;
using storage::testing::writeText;

// A data folder with an optional settings file, the loop and the storage.
class Harness {
 public:
  // Without settingsText the data folder exists but holds no settings file. A given text is
  // written before create() can build the service, so the service finds it when it reads.
  explicit Harness(const std::optional<std::string>& settingsText = std::nullopt) {
    fs::create_directories(dataFolder());
    if (settingsText) writeText(settingsFile(), *settingsText);
  }

  fs::path dataFolder() const { return m_folder.path() / "data"; }
  fs::path settingsFile() const { return dataFolder() / "settings.json"; }

  // The preferred list is kept in the harness, so it lives as long as the service built from it.
  I18nService& create(std::vector<std::string> preferred) {
    m_preferred = std::move(preferred);
    m_i18n = std::make_unique<I18nService>(m_context.get_executor(), m_storage, m_preferred);
    return *m_i18n;
  }

  // An io_context that has run out of work stays stopped, and a further run() would return at
  // once. The restart lets a test run the loop again after a later change, such as a second
  // setLanguage.
  void run() {
    m_context.restart();
    m_context.run();
  }

  RecordingStoreAccess& access() { return *m_access; }

 private:
  // The order of these members matters. m_storage is initialised from the folder, the context and
  // the access object above it, and destruction runs in reverse, so the service goes first and the
  // folder last.
  TemporaryFolder m_folder;
  asio::io_context m_context;
  std::shared_ptr<RecordingStoreAccess> m_access = std::make_shared<RecordingStoreAccess>();
  storage::StorageService m_storage{m_context.get_executor(), dataFolder(), m_access};
  std::vector<std::string> m_preferred;
  std::unique_ptr<I18nService> m_i18n;
};

TEST(I18nService, StartsInTheFirstSupportedPreferredLanguage) {
  struct Case {
    std::vector<std::string> preferred;
    Language expected;
  };
  const Case cases[] = {
      {{"pt-BR", "fr-CA"}, Language::Fr},
      {{"zh-Hans-CN"}, Language::En},
      {{"EN-gb", "de"}, Language::En},
      {{}, Language::En},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preferred.empty() ? "none" : c.preferred.front());
    Harness harness;
    I18nService& i18n = harness.create(c.preferred);
    // Checked before the loop has run: the detected language must be available as soon as the
    // service is constructed.
    EXPECT_EQ(i18n.language(), c.expected);
    EXPECT_EQ(i18n.documentLanguage(), languageTag(c.expected));
    harness.run();
    EXPECT_TRUE(i18n.isReady());
    EXPECT_EQ(i18n.language(), c.expected);
  }
}

TEST(I18nService, StoredChoiceReplacesTheDetectedLanguageOnceRead) {
  Harness harness(R"({"language": "hr"})");
  I18nService& i18n = harness.create({"de-DE"});
  std::vector<Language> applied;
  // Subscribed before the loop runs, so the change from De to Hr is recorded. The vector must end
  // up with exactly one entry.
  const auto subscription = i18n.subscribe([&applied](Language l) { applied.push_back(l); });
  EXPECT_EQ(i18n.language(), Language::De);
  EXPECT_EQ(i18n.t("device.channel", {{"number", "2"}}), "Kanal 2");

  harness.run();
  EXPECT_EQ(i18n.language(), Language::Hr);
  EXPECT_EQ(i18n.documentLanguage(), "hr");
  EXPECT_EQ(applied, std::vector<Language>{Language::Hr});
  // Applying a stored language does not count as a choice; setLanguage is what makes chosen()
  // true.
  EXPECT_FALSE(i18n.chosen());
  // Compares addresses, so messages() must return the shared catalogue itself and not a copy.
  EXPECT_EQ(&i18n.messages(), &messagesFor(Language::Hr));
}

TEST(I18nService, StoredValueThatIsNoLanguageCodeIsIgnored) {
  // The values are a code in the wrong case, a tag with a region, a number, a null and broken
  // JSON. Each must leave the detected Fr in place and still let the service become ready.
  for (const char* stored : {R"({"language": "FR"})", R"({"language": "de-DE"})",
                             R"({"language": 3})", R"({"language": null})", "{broken"}) {
    SCOPED_TRACE(stored);
    Harness harness(stored);
    I18nService& i18n = harness.create({"fr-CA"});
    harness.run();
    EXPECT_TRUE(i18n.isReady());
    EXPECT_EQ(i18n.language(), Language::Fr);
  }
}

TEST(I18nService, LanguagePickedWhileTheStoredOneIsReadWinsAndIsStored) {
  Harness harness(R"({"language": "fr"})");
  harness.access().openDelay = 5ms;
  I18nService& i18n = harness.create({"de"});
  // The choice is made before the loop has run, so the stored "fr" is still to be applied.
  // Afterwards it must neither replace Es in memory nor remain in the file.
  i18n.setLanguage(Language::Es);
  EXPECT_TRUE(i18n.chosen());
  EXPECT_EQ(i18n.language(), Language::Es);

  harness.run();
  EXPECT_TRUE(i18n.isReady());
  EXPECT_EQ(i18n.language(), Language::Es);
  EXPECT_EQ(i18n.documentLanguage(), "es");
  EXPECT_EQ(readText(harness.settingsFile()), "{\n  \"language\": \"es\"\n}");
}

TEST(I18nService, LookupFillsPlaceholdersInTheCurrentLanguage) {
  Harness harness;
  I18nService& i18n = harness.create({"en-US"});
  harness.run();
  EXPECT_EQ(i18n.t("range.tooLarge", {{"hosts", "65534"}, {"max", "1024"}}),
            "Range too large (65534 addresses, 1024 allowed). Choose a smaller one, e.g. /24.");
  // A parameter that the text does not use is ignored, and a placeholder without a value keeps its
  // braces.
  EXPECT_EQ(i18n.t("empty.title", {{"foo", "x"}}), "No Shelly found in {range}. Common causes:");

  const Translate english = i18n.translator();
  i18n.setLanguage(Language::De);
  EXPECT_EQ(i18n.t("tab.discovery"), "Suchen");
  EXPECT_EQ(i18n.translator()("device.channel", {{"number", "2"}}), "Kanal 2");
  EXPECT_EQ(english("tab.discovery", {}), "Discover");  // a kept lookup stays as it was taken
  harness.run();
  EXPECT_EQ(readText(harness.settingsFile()), "{\n  \"language\": \"de\"\n}");
}

}  // namespace
}  // namespace velmora::i18n
