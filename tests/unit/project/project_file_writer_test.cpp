/*
 * Checks that writeProjectFile, which writes a ProjectFile straight to text, gives the same
 * characters as the store's general writer does for the tree from toJson. The general writer thus
 * serves as the reference, and no expected text is spelled out. A second test wraps a file in a
 * StoreValue and loads its text back.
 */
#include "core/project/project_file_writer.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/project/project_file_loader.hpp"
#include "core/project/project_json.hpp"
#include "core/storage/store_text.hpp"

namespace velmora::project {
namespace {

std::string written(const ProjectFile& file, int indent) {
  std::string text;
  // The writer puts its output into `text`, which therefore has to be declared first and outlive
  // it.
  storage::StoreFormWriter writer{text, indent};
  writeProjectFile(writer, file);
  return text;
}

SavedDevice device(std::string mac, double generation, std::vector<int> channels) {
  return {.mac = std::move(mac),
          .ip = "192.168.1.20",
          .generation = generation,
          .model = "SNSW-001X16EU",
          .vendorId = "shelly",
          .name = std::nullopt,
          .authEnabled = true,
          .firmware = "1.4.2",
          .channelIds = std::move(channels),
          .coverIds = {},
          .lightIds = {}};
}

SavedDevice withCoversAndLights(SavedDevice saved, std::vector<int> covers,
                                std::vector<int> lights) {
  saved.coverIds = std::move(covers);
  saved.lightIds = std::move(lights);
  return saved;
}

TEST(WriteProjectFile, WritesWhatTheStoreWriterWritesForTheSameValue) {
  // Chosen for the places where two writers could differ: quotes, backslashes, control characters
  // and non-ASCII text, fractions, negative zero and 1e20, empty lists, and an empty room id
  // beside an absent one. The blank after \x07 is needed, as the "d" of "del" would otherwise
  // count as a further hex digit.
  const auto full = std::make_shared<const Project>(Project{
      .id = "p1",
      .name = "Küche \"Süd\" \\ tab\t nl\n bell\x07 del\x7F ✓",
      .categories = {{"c1", "Light"}, {"c2", "Ω"}},
      .rooms = {{"r1", "Hall"}},
      .devices = {device("AABBCCDDEEFF", 2, {0, 1}), device("A", 1.5, {}),
                  device("B", -0.0, {std::numeric_limits<int>::max()}), device("C", 1e20, {3}),
                  withCoversAndLights(device("D", 2, {}), {0}, {1, 0})},
      .assignments = {{"AABBCCDDEEFF:0", {.name = "  Lamp ", .categoryId = "c1", .roomId = {}}},
                      {"AABBCCDDEEFF", {.name = "", .categoryId = {}, .roomId = ""}},
                      {"é:1", {.name = "x", .categoryId = {}, .roomId = "r1"}}},
  });
  const auto empty = std::make_shared<const Project>(Project{.id = "p2", .name = ""});
  const ProjectFile files[] = {
      emptyProjectFile(),
      ProjectFile{.projects = {empty}, .activeProjectId = std::nullopt},
      ProjectFile{.projects = {full, empty}, .activeProjectId = "p1"},
  };
  for (const ProjectFile& file : files) {
    const nlohmann::json tree = toJson(file);
    SCOPED_TRACE(tree.dump());
    EXPECT_EQ(written(file, 0), storage::formatStoreValue(tree));
    // The same comparison at an indent of 2, where the reference appends to a text instead of
    // returning one.
    std::string nested;
    storage::appendStoreValue(nested, tree, 2);
    EXPECT_EQ(written(file, 2), nested);
  }
}

TEST(WriteProjectFile, StoreValueSharesTheModelAndLoadsBackClean) {
  auto file = std::make_shared<const ProjectFile>(ProjectFile{
      .projects = {std::make_shared<const Project>(
          Project{.id = "p1", .name = "Home", .devices = {device("AABBCCDDEEFF", 2, {0})}})},
      .activeProjectId = "p1"});
  const storage::StoreValue value = projectFileStoreValue(file);
  EXPECT_EQ(value.toJson(), toJson(*file));
  // Goes through the text, not the tree, so the characters written are themselves proved to be
  // loadable.
  const LoadedProjectFile loaded = loadProjectFileText(*value.jsonText());
  EXPECT_EQ(loaded.file, *file);
  EXPECT_EQ(loaded.outcome, LoadOutcome::Clean);
}

}  // namespace
}  // namespace velmora::project
