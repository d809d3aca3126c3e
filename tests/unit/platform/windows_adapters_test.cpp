// The Windows twins of the platform adapters, run against the system's own calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os_error.hpp"
#include "platform/preferred_languages.hpp"
#include "platform/user_data_folder.hpp"

namespace velmora::platform {
namespace {

TEST(OsErrorText, IsTheSystemMessageOnOneLineWithTheCode) {
  struct Case {
    int code;
    const char* ending;
  };
  const Case cases[] = {
      {ERROR_ACCESS_DENIED, " (os error 5)"},
      {ERROR_NOT_ENOUGH_MEMORY, " (os error 8)"},
      {ERROR_BUFFER_OVERFLOW, " (os error 111)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string text = osErrorText(c.code);
    ASSERT_TRUE(text.ends_with(c.ending)) << text;
    // The ending is cut off by its length. The ASSERT above is needed for this: with a text
    // shorter than the ending, the unsigned subtraction would wrap round to a huge count.
    const std::string message = text.substr(0, text.size() - std::string(c.ending).size());
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_NE(message.back(), ' ') << text;
  }
}

TEST(OsErrorText, NamesACodeThatTheSystemDoesNotKnow) {
  // 0x3FFF0000 is 1073676288, so the code is shown in decimal here too, behind a fixed text in
  // place of a system message.
  EXPECT_EQ(osErrorText(0x3FFF0000), "Unknown error (os error 1073676288)");
}

TEST(UserDataFolder, IsTheProgramsFolderInTheRoamingApplicationData) {
  const auto folder = userDataFolder();
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->is_absolute()) << folder->string();
  EXPECT_EQ(folder->filename(), std::filesystem::path("com.orbanet.velmora"));
  EXPECT_EQ(folder->parent_path().filename(), std::filesystem::path("Roaming"));
  // Only the parent has to exist; nothing here requires the program's own folder to have been
  // made.
  EXPECT_TRUE(std::filesystem::is_directory(folder->parent_path()));
}

TEST(PreferredLanguages, AreLanguageTagsMostPreferredFirst) {
  const auto languages = preferredLanguages();
  // Stops on an empty list, as front() below needs an element.
  ASSERT_FALSE(languages.empty());
  for (const std::string& tag : languages) {
    SCOPED_TRACE(tag);
    ASSERT_GE(tag.size(), 2U);
    EXPECT_EQ(tag.find('_'), std::string::npos);  // hyphens, as in de-DE
    // Windows hands out such lists as texts parted by null characters; a tag cut at the wrong
    // place would still hold one.
    EXPECT_EQ(tag.find('\0'), std::string::npos);
  }
  // The test's runner sets the language that the system must name first.
  if (const char* expected = std::getenv("VELMORA_EXPECTED_LANGUAGE")) {
    // Without the variable getenv gives null, and the first language is not compared.
    EXPECT_EQ(languages.front(), expected);
  }
}

}  // namespace
}  // namespace velmora::platform
