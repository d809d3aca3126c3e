/*
 * Checks the translated texts for consistency across languages and for exact wording where
 * characters are easily mistaken. The fallback language's catalogue is the reference: the others
 * must match its keys, their order and their placeholders. A second table then ties the
 * reference's placeholders to fixed names, which through the first test holds for the other
 * languages too. The remaining tests compare selected texts literally and look up keys that do not
 * exist.
 */
#include "core/i18n/messages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace velmora::i18n {
namespace {

// The placeholder names of a text, sorted, repeats kept.
std::vector<std::string> placeholdersOf(std::string_view text) {
  // Static, so the expression is compiled once although the function runs for each text. Group 1
  // holds the name without its braces, and empty braces do not match because at least one
  // character is required.
  static const std::regex placeholder(R"(\{([A-Za-z0-9_]+)\})");
  std::vector<std::string> names;
  // The regex iterator works on std::string iterators and refers to the text while it advances, so
  // the copy must outlive the loop.
  const std::string owned(text);
  for (auto it = std::sregex_iterator(owned.begin(), owned.end(), placeholder);
       it != std::sregex_iterator(); ++it) {
    names.push_back((*it)[1].str());
  }
  // Translations may place the same placeholders in a different order, so sorting makes the lists
  // comparable. For "{b} {a} {b}" the result is a, b, b, and a translation that uses {b} only once
  // would differ.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Messages, EveryCatalogueHasTheSameKeysInTheSameOrder) {
  const Catalogue& reference = messagesFor(FALLBACK_LANGUAGE);
  std::set<std::string_view> distinct;
  for (const Message& message : reference) {
    EXPECT_FALSE(message.key.empty());
    // The second member of the insert result is false when the key is already in the set, which is
    // how a repeat shows up.
    EXPECT_TRUE(distinct.insert(message.key).second) << "repeated key " << message.key;
  }
  for (Language language : LANGUAGES) {
    SCOPED_TRACE(std::string(languageTag(language)));
    const Catalogue& catalogue = messagesFor(language);
    // Compares addresses: messagesFor must hand out the very catalogue that MESSAGES refers to at
    // the language's index.
    EXPECT_EQ(&catalogue, &MESSAGES[languageIndex(language)].get());
    for (std::size_t i = 0; i < MESSAGE_COUNT; ++i) {
      SCOPED_TRACE(std::string(reference[i].key));
      // Keys are compared position by position because an index taken from the key list is used in
      // each catalogue. Two swapped entries would show a valid text under the wrong key.
      EXPECT_EQ(catalogue[i].key, reference[i].key);
      EXPECT_FALSE(catalogue[i].text.empty());
      EXPECT_EQ(placeholdersOf(catalogue[i].text), placeholdersOf(reference[i].text));
    }
  }
}

TEST(Messages, PlaceholdersAreTheOnesCallersPass) {
  // Names within an entry must be in alphabetical order, since they are compared with the sorted
  // result of placeholdersOf; "cli.badNumber" therefore lists max, min, option, value whatever
  // their order in the text. Keys without placeholders have no entry here.
  const std::map<std::string_view, std::vector<std::string>> expected{
      {"project.devices", {"count"}},
      {"scan.presetBlocked", {"reason"}},
      {"range.noHosts", {"prefix"}},
      {"range.tooLarge", {"hosts", "max"}},
      {"device.channel", {"number"}},
      {"device.coverNumber", {"number"}},
      {"device.lightNumber", {"number"}},
      {"device.meterNumber", {"number"}},
      {"device.power", {"value"}},
      {"device.percent", {"value"}},
      {"meter.phase", {"phase"}},
      {"device.generation", {"generation"}},
      {"device.unsupportedWith", {"kinds"}},
      {"assignment.nameLabel", {"device"}},
      {"assignment.categoryLabel", {"device"}},
      {"assignment.roomLabel", {"device"}},
      {"error.http", {"status"}},
      {"empty.title", {"range"}},
      {"signIn.label", {"device"}},
      {"cli.unknownCommand", {"command"}},
      {"cli.unknownOption", {"option"}},
      {"cli.optionNotHere", {"command", "option"}},
      {"cli.missingValue", {"option"}},
      {"cli.badNumber", {"max", "min", "option", "value"}},
      {"cli.badLanguage", {"value"}},
      {"cli.missingOperand", {"command", "operand"}},
      {"cli.extraOperand", {"operand"}},
      {"cli.badAddress", {"address"}},
      {"cli.badChannel", {"channel"}},
      {"cli.badAction", {"action"}},
      {"cli.listingFailed", {"reason"}},
      {"cli.notShelly", {"address"}},
      {"cli.otherDevice", {"address", "expected", "found"}},
      {"cli.unknownProject", {"candidates", "name"}},
      {"cli.ambiguousProject", {"candidates", "name"}},
      {"cli.unknownChannel", {"candidates", "name", "project"}},
      {"cli.ambiguousChannel", {"candidates", "name", "project"}},
      {"cli.channel", {"id"}},
      {"cli.progress", {"done", "range", "total"}},
      {"cli.room", {"name"}},
      {"cli.category", {"name"}},
      {"cli.badCoverAction", {"action"}},
      {"cli.badLightAction", {"action"}},
      {"cli.cover", {"id"}},
      {"cli.light", {"id"}},
      {"cli.meter", {"component", "id"}},
      {"storage.saveFailed", {"reason"}},
      {"storage.setAside", {"copy", "file", "folder"}},
      {"storage.repaired", {"copy", "file", "folder"}},
      {"storage.tooLarge", {"file", "folder", "limit"}},
      {"field.tooLong", {"max"}},
      {"rooms.removeNamed", {"name"}},
      {"categories.removeNamed", {"name"}},
      {"announce.scanStarted", {"range"}},
      {"announce.scanProgress", {"percent"}},
      {"announce.scanFinished", {"count"}},
      {"announce.rowError", {"device", "error"}},
      {"undo.projectDeleted", {"name"}},
      {"undo.deviceRemoved", {"device"}},
      {"undo.roomRemoved", {"name"}},
      {"undo.categoryRemoved", {"name"}},
      {"announce.undone", {"what"}},
      {"announce.projectCreated", {"name"}},
      {"announce.deviceAdded", {"device", "project"}},
      {"announce.signedIn", {"device"}},
      {"announce.signInFailed", {"device", "error"}},
  };
  for (const Message& message : messagesFor(FALLBACK_LANGUAGE)) {
    SCOPED_TRACE(std::string(message.key));
    const auto found = expected.find(message.key);
    // A key missing from the table is expected to have no placeholders at all. A placeholder newly
    // added to such a text fails here until the table names it.
    EXPECT_EQ(placeholdersOf(message.text),
              found == expected.end() ? std::vector<std::string>{} : found->second);
  }
}

TEST(Messages, TrickyTextsAreExact) {
  struct Case {
    Language language;
    std::string_view key;
    std::string_view text;
  };
  // Escapes make each special character explicit: „ U+201E, “ U+201C, ” U+201D, — U+2014,
  // – U+2013, … U+2026. The German quotes close with the plain ASCII quotation mark.
  const Case cases[] = {
      {Language::De, "project.noDevices",
       "Noch keine Ger\u00e4te im Projekt. Im Reiter \u201eSuchen\" das Netz durchsuchen und "
       "Ger\u00e4te hinzuf\u00fcgen \u2014 sie bleiben dann dauerhaft gespeichert."},
      {Language::En, "project.noDevices",
       "No devices in this project yet. Scan the network on the \u201cDiscover\u201d tab and add "
       "devices \u2014 they are then stored permanently."},
      {Language::De, "discovery.noProject",
       "Kein Projekt aktiv \u2014 im Reiter \u201eProjekt\" eines anlegen, dann lassen sich "
       "gefundene Ger\u00e4te \u00fcbernehmen."},
      {Language::En, "discovery.noProject",
       "No active project \u2014 create one on the \u201cProject\u201d tab, then found devices "
       "can be added."},
      {Language::De, "empty.vpnText",
       "Bei AllowedIPs = 0.0.0.0/0 blockiert der WireGuard-Client zus\u00e4tzlich \u201eBlock "
       "untunneled traffic\" \u2014 dann ist auch das eigene LAN nicht mehr erreichbar. In der "
       "VPN-Konfiguration einschr\u00e4nken."},
      {Language::De, "project.none", "\u2014 keins \u2014"},
      {Language::En, "assignment.category", "\u2014 Category \u2014"},
      {Language::De, "scan.running", "Suche l\u00e4uft \u2026"},
      {Language::En, "device.loading", "Reading status \u2026"},
      {Language::En, "range.notPrivate",
       "Private networks only: 10.x, 172.16\u201331.x, 192.168.x or 100.64\u2013127.x."},
      {Language::De, "range.tooLarge",
       "Bereich zu gro\u00df ({hosts} Adressen, erlaubt sind {max}). Kleiner w\u00e4hlen, z. B. "
       "/24."},
      {Language::En, "device.turnOn", "On"},
      {Language::De, "device.turnOn", "Ein"},
      {Language::Fr, "project.deleteConfirm", "Vraiment supprimer ?"},
      {Language::Fr, "device.generation", "G\u00e9n. {generation}"},
      {Language::Es, "project.deleteConfirm", "\u00bfEliminar de verdad?"},
      {Language::Hr, "group.by", "Grupiraj po:"},
      {Language::Hr, "group.room", "Prostoriji"},
      {Language::Hr, "group.category", "Kategoriji"},
      {Language::Hr, "empty.title",
       "U rasponu {range} nije prona\u0111en nijedan Shelly. "
       "\u010cesti uzroci:"},
  };
  for (const auto& [language, key, text] : cases) {
    SCOPED_TRACE(std::string(languageTag(language)) + " " + std::string(key));
    // The lookup yields an optional, so a key that no longer exists fails the comparison instead
    // of being read as an empty text.
    EXPECT_EQ(findMessage(messagesFor(language), key), text);
  }
}

TEST(Messages, FindMessageMissesUnknownKeys) {
  EXPECT_EQ(findMessage(messagesFor(Language::De), "language.label"), "Sprache");
  // A lookup needs the whole key in its exact case. The beginning of an existing key, an empty key
  // and an upper-case spelling each give nullopt, next to the line above where the full key finds
  // its text.
  EXPECT_EQ(findMessage(messagesFor(Language::De), "language"), std::nullopt);
  EXPECT_EQ(findMessage(messagesFor(Language::De), ""), std::nullopt);
  EXPECT_EQ(findMessage(messagesFor(Language::De), "LANGUAGE.LABEL"), std::nullopt);
}

}  // namespace
}  // namespace velmora::i18n
