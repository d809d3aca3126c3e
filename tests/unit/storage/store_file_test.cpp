/*
 * Exercises saving, reading and opening of store files on a real disk, each test in its own
 * temporary folder. A save goes through a temporary file beside the target and a rename, so the
 * tests list the folder afterwards to see that nothing else stayed. Reading reports a state and
 * changes nothing, while opening also moves a file that is not a JSON object aside and removes
 * leftovers of interrupted saves. The last tests cover the helpers underneath: temporary names,
 * aside names and copies, and a rename that refuses an existing target.
 */
#include "core/storage/store_file.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "core/storage/aside_file.hpp"
#include "core/storage/store_text.hpp"
#include "core/storage/temporary_name.hpp"
#include "store_test_support.hpp"

namespace velmora::storage {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::namesIn;
using testing::readText;
using testing::TemporaryFolder;
using testing::writeText;

// Holds a plain string, a nested object and an empty array, so that a round trip covers more than
// flat values.
const Store SAMPLE{{"language", "fr"}, {"projects", {{"version", 1}, {"projects", json::array()}}}};

TEST(StoreFile, SaveCreatesFoldersAndWritesTheStoreForm) {
  const TemporaryFolder folder;
  // Neither of the two folders above the file exists yet; the save has to make both.
  const fs::path path = folder.path() / "deep" / "com.orbanet.velmora" / "settings.json";

  const FileResult saved = saveStoreFile(path, SAMPLE);
  ASSERT_TRUE(saved.ok()) << saved.step << ": " << saved.error.message();
  EXPECT_EQ(readText(path), formatStore(SAMPLE));
  EXPECT_EQ(namesIn(path.parent_path()), std::vector<std::string>{"settings.json"});

  const StoreFileRead read = readStoreFile(path);
  EXPECT_EQ(read.state, StoreFileState::Loaded);
  EXPECT_EQ(read.store, SAMPLE);
}

TEST(StoreFile, SaveReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  const TemporaryFolder folder;
  const fs::path path = folder.path() / "projects.json";
  // The old content is over 10000 bytes and the new one 12, so writing over the start of the old
  // file would leave a tail that the comparison below finds.
  writeText(path, std::string(10000, ' ') + R"({"old": "a much longer content than the new one"})");

  ASSERT_TRUE(saveStoreFile(path, {{"a", 1}}).ok());
  EXPECT_EQ(readText(path), "{\n  \"a\": 1\n}");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"projects.json"});
}

TEST(StoreFile, SaveFailsAsAValueWhenTheFolderCannotExist) {
  const TemporaryFolder folder;
  // A plain file stands where a folder is needed, so the save stops at its first step and names it
  // in the result.
  const fs::path blocker = folder.path() / "plain-file";
  writeText(blocker, "keep me");

  const FileResult saved = saveStoreFile(blocker / "sub" / "projects.json", SAMPLE);
  EXPECT_FALSE(saved.ok());
  EXPECT_EQ(saved.step, "create folder");
  EXPECT_EQ(readText(blocker), "keep me");
}

TEST(StoreFile, SaveOverAFolderFailsAndCleansUp) {
  const TemporaryFolder folder;
  const fs::path path = folder.path() / "projects.json";
  fs::create_directory(path);
  // The folder is not empty, so the rename cannot take its place. By then the temporary file has
  // been written, and the listing below shows that the failed save removed it.
  writeText(path / "inside", "x");

  const FileResult saved = saveStoreFile(path, SAMPLE);
  EXPECT_FALSE(saved.ok());
  EXPECT_EQ(saved.step, "rename");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"projects.json"});
  EXPECT_EQ(readText(path / "inside"), "x");
}

TEST(StoreFile, SaveReadAndSetAsideWorkUnderFolderNamesBeyondAscii) {
  // The user's data folder lies under the user's name, which is often not ASCII.
  const TemporaryFolder folder;
  // The u8 literal makes the path from UTF-8 whatever the narrow encoding of the system is; the
  // name mixes Latin, Greek and Japanese letters.
  const fs::path user{u8"J\u00fcrgen \u03a9\u03bc\u03ad\u03b3\u03b1 \u65e5\u672c"};
  const fs::path path = folder.path() / user / "com.orbanet.velmora" / "projects.json";

  ASSERT_TRUE(saveStoreFile(path, SAMPLE).ok());
  EXPECT_EQ(readStoreFile(path).store, SAMPLE);
  ASSERT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  // Saving and reading could agree on the same wrongly converted name, so the name is also
  // compared as the disk lists it.
  EXPECT_EQ(fs::directory_iterator(folder.path())->path().filename(), user);

  writeText(path, "broken {");
  const StoreFileRead opened = openStoreFile(path);
  ASSERT_TRUE(opened.asidePath);
  EXPECT_EQ(opened.asidePath->parent_path(), path.parent_path());
  EXPECT_EQ(readText(*opened.asidePath), "broken {");
}

TEST(StoreFile, ReadTellsWhatItFound) {
  // An absent text means that no file is written, which differs from an empty text: the first
  // reads as Missing, the second as NotAnObject.
  struct Case {
    const char* what;
    std::optional<std::string> text;  // no file when absent
    StoreFileState state;
    Store store;
  };
  const Case cases[] = {
      {"missing file", std::nullopt, StoreFileState::Missing, {}},
      {"object", R"({"language": "de"})", StoreFileState::Loaded, {{"language", "de"}}},
      {"empty object", "{}", StoreFileState::Loaded, {}},
      {"broken text", R"({"language": )", StoreFileState::NotAnObject, {}},
      {"another JSON value", R"(["language"])", StoreFileState::NotAnObject, {}},
      {"empty file", "", StoreFileState::NotAnObject, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TemporaryFolder folder;
    const fs::path path = folder.path() / "settings.json";
    if (c.text) writeText(path, *c.text);
    const StoreFileRead read = readStoreFile(path);
    EXPECT_EQ(read.state, c.state);
    EXPECT_EQ(read.store, c.store);
    // Setting a file aside is left to openStoreFile, even for the broken texts here.
    EXPECT_FALSE(read.asidePath);
    EXPECT_EQ(fs::exists(path), c.text.has_value());  // reading changes nothing on disk
  }
}

TEST(StoreFile, ReadOfAFolderFails) {
  const TemporaryFolder folder;
  const StoreFileRead read = readStoreFile(folder.path());
  EXPECT_EQ(read.state, StoreFileState::Failed);
  // A failure carries the system's error, which keeps it apart from a file that is merely missing.
  EXPECT_TRUE(read.error);
}

TEST(StoreFile, OpenSetsAnUnreadableFileAsideWithoutReplacingEarlierOnes) {
  const TemporaryFolder folder;
  const fs::path path = folder.path() / "projects.json";
  const std::string prefix = "projects.json.unreadable-";

  writeText(path, "first {");
  const StoreFileRead first = openStoreFile(path);
  EXPECT_EQ(first.state, StoreFileState::NotAnObject);
  EXPECT_TRUE(first.store.empty());
  ASSERT_TRUE(first.asidePath);
  EXPECT_EQ(first.asidePath->parent_path(), folder.path());
  // Searching backwards from position 0 can match only there, so this asks whether the name starts
  // with the prefix.
  EXPECT_EQ(first.asidePath->filename().string().rfind(prefix, 0), 0U);
  EXPECT_EQ(readText(*first.asidePath), "first {");
  EXPECT_FALSE(fs::exists(path));

  // Valid JSON, but an array and not an object, so it is set aside just like broken text.
  writeText(path, "[2]");
  const StoreFileRead second = openStoreFile(path);
  ASSERT_TRUE(second.asidePath);
  // Both files may well be set aside within one second, which the time in the name cannot tell
  // apart, so the second needs a different name to leave the first intact.
  EXPECT_NE(*second.asidePath, *first.asidePath);
  EXPECT_EQ(readText(*second.asidePath), "[2]");
  EXPECT_EQ(readText(*first.asidePath), "first {");

  ASSERT_TRUE(saveStoreFile(path, SAMPLE).ok());
  // The two files set aside and the newly saved one.
  EXPECT_EQ(namesIn(folder.path()).size(), 3U);
}

TEST(StoreFile, OpenLeavesReadableAndMissingFilesAlone) {
  const TemporaryFolder folder;
  const fs::path path = folder.path() / "settings.json";
  // Opening does not create the file; that is left to the first save.
  EXPECT_EQ(openStoreFile(path).state, StoreFileState::Missing);
  EXPECT_TRUE(namesIn(folder.path()).empty());

  writeText(path, R"({"language": "hr"})");
  const StoreFileRead read = openStoreFile(path);
  EXPECT_EQ(read.state, StoreFileState::Loaded);
  EXPECT_FALSE(read.asidePath);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"settings.json"});
}

TEST(StoreFile, OpenRemovesOnlyTheTemporaryFilesThatCrashedSavesOfThatFileLeft) {
  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {"projects.json.tmp-0a1b2c3d", true},
      {"projects.json.tmp-zzzzzzzz", true},
      {"projects.json.tmp-0a1b2c3", false},    // not a name a save makes: too short
      {"projects.json.tmp-0a1b2c3de", false},  // too long
#ifndef _WIN32  // where names differ in case only, they are one file there
      {"projects.json.tmp-0A1B2C3D", false},  // saves use lower case only
#endif
      {"projects.json.tmp-0a1b2c3d.bak", false},
      {"settings.json.tmp-0a1b2c3d", false},  // another store's save may be under way
      {"projects.json.unreadable-20240131T235959Z", false},
      {"projects.json.repaired-20240131T235959Z-2", false},
      {"xprojects.json.tmp-0a1b2c3d", false},
      {"notes.txt", false},
  };
  const TemporaryFolder folder;
  const fs::path path = folder.path() / "projects.json";
  writeText(path, R"({"projects": null})");
  // The content is the same in all of them, so only the name can decide which are removed.
  for (const Case& c : cases) writeText(folder.path() / c.name, "half a save");
  // A folder or a link under a temporary name was not left by a save.
  fs::create_directory(folder.path() / "projects.json.tmp-folder00");
  // Windows lets only administrators (or developer mode) make links; the folder still counts there.
  std::error_code noLink;
  // Both names end in eight lower-case letters or digits, as folder00 and link0000 do, so they fit
  // the pattern of a save and only the kind of entry can keep them. The error code overload
  // reports a refused link without throwing.
  fs::create_symlink(folder.path() / "notes.txt", folder.path() / "projects.json.tmp-link0000",
                     noLink);

  EXPECT_EQ(openStoreFile(path).state, StoreFileState::Loaded);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs::exists(folder.path() / c.name), !c.removed);
  }
  EXPECT_TRUE(fs::is_directory(folder.path() / "projects.json.tmp-folder00"));
  if (!noLink) {
    // is_symlink looks at the link itself, whereas exists would follow it to notes.txt.
    EXPECT_TRUE(fs::is_symlink(folder.path() / "projects.json.tmp-link0000"));
  }
  EXPECT_EQ(readText(path), R"({"projects": null})");
}

TEST(StoreFile, OpenOfAMissingFileStillRemovesItsLeftovers) {
  const TemporaryFolder folder;
  const fs::path path = folder.path() / "projects.json";
  // Takes the name from the function that makes temporary names, so the test does not depend on a
  // pattern written out here.
  const fs::path leftover = temporaryPathBeside(path);
  writeText(leftover, "{\"projects\": {");

  EXPECT_EQ(openStoreFile(path).state, StoreFileState::Missing);
  EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST(TemporaryName, EveryNameASaveMakesIsRecognisedAsItsOwn) {
  const fs::path path = "/data/com.orbanet.velmora/projects.json";
  // One try could miss a character that the check does not accept, hence the repetition. Only
  // paths are compared; nothing is written to disk.
  for (int i = 0; i < 100; ++i) {
    const fs::path temporary = temporaryPathBeside(path);
    SCOPED_TRACE(temporary.string());
    EXPECT_TRUE(isTemporaryPathOf(temporary, path));
    // Both parts must fit: the same folder with another store's name is refused, and so is the
    // right name in another folder.
    EXPECT_FALSE(isTemporaryPathOf(temporary, "/data/com.orbanet.velmora/settings.json"));
    EXPECT_FALSE(isTemporaryPathOf("/elsewhere" / temporary.filename(), path));
  }
}

TEST(AsideFile, NameCarriesReasonAndUtcTime) {
  using namespace std::chrono;
  // The 999 ms are cut off, not rounded: rounding up would turn the name into 20240201T000000Z, a
  // day and a month later.
  const auto when = sys_days{2024y / January / 31} + 23h + 59min + 59s + 999ms;
  EXPECT_EQ(asideName("/d/projects.json", AsideReason::Unreadable, when),
            fs::path("/d/projects.json.unreadable-20240131T235959Z"));
  // Month 3 and day 4 are padded to 0304, and a date without a time gives 000000. A relative path
  // stays relative.
  EXPECT_EQ(asideName("projects.json", AsideReason::Repaired, sys_days{1999y / March / 4}),
            fs::path("projects.json.repaired-19990304T000000Z"));
}

TEST(AsideFile, CopyKeepsTheOriginalAndNeverOverwrites) {
  const TemporaryFolder folder;
  const fs::path path = folder.path() / "projects.json";
  writeText(path, R"({"projects": {"version": 2}})");

  std::error_code error;
  const auto first = copyFileAside(path, AsideReason::Repaired, error);
  // The second copy comes right after the first and has the same reason, so the time alone may not
  // separate their names.
  const auto second = copyFileAside(path, AsideReason::Repaired, error);
  ASSERT_TRUE(first && second) << error.message();
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->filename().string().rfind("projects.json.repaired-", 0), 0U);
  for (const fs::path& copy : {path, *first, *second}) {
    EXPECT_EQ(readText(copy), R"({"projects": {"version": 2}})");
  }
  EXPECT_EQ(namesIn(folder.path()).size(), 3U);

  // A missing original gives an empty result, with the cause in the error code.
  EXPECT_FALSE(copyFileAside(folder.path() / "missing.json", AsideReason::Repaired, error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST(FileOps, RenameRefusesAnExistingTarget) {
  const TemporaryFolder folder;
  const fs::path from = folder.path() / "from";
  const fs::path to = folder.path() / "to";
  writeText(from, "new");
  writeText(to, "old");

  // A plain POSIX rename would silently replace the target; here the call reports file_exists and
  // both files keep their content.
  EXPECT_EQ(renameWithoutReplacing(from, to), std::errc::file_exists);
  EXPECT_EQ(readText(to), "old");
  EXPECT_EQ(readText(from), "new");

  fs::remove(to);
  // An error code that converts to false means success: with the target gone, the same call moves
  // the file.
  EXPECT_FALSE(renameWithoutReplacing(from, to));
  EXPECT_EQ(readText(to), "new");
  EXPECT_FALSE(fs::exists(from));
}

}  // namespace
}  // namespace velmora::storage
