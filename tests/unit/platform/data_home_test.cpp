/*
 * Tests how the data folder is derived from environment variables alone. Each case feeds a fake
 * environment to dataFolderFromEnvironment and compares the resulting path, or nullopt when no
 * variable is usable. The real environment is neither read nor changed.
 */
#include "platform/linux/data_home.hpp"

#include <gtest/gtest.h>

#include "fake_environment.hpp"

namespace velmora::platform {
namespace {

TEST(DataFolderFromEnvironment, FollowsTheXdgRules) {
  struct Case {
    const char* what;
    std::map<std::string, std::string, std::less<>> variables;
    std::optional<std::filesystem::path> folder;
  };
  // A value counts only if it is an absolute path; an empty or relative XDG_DATA_HOME falls
  // through to HOME, which must pass the same test. The ".local/share" part is added only to HOME,
  // since XDG_DATA_HOME already names the data folder itself.
  const Case cases[] = {
      {"XDG_DATA_HOME wins over HOME",
       {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ana"}},
       "/data/com.orbanet.velmora"},
      {"XDG_DATA_HOME with a trailing slash",
       {{"XDG_DATA_HOME", "/data/"}},
       "/data/com.orbanet.velmora"},
      {"HOME when XDG_DATA_HOME is not set",
       {{"HOME", "/home/ana"}},
       "/home/ana/.local/share/com.orbanet.velmora"},
      {"a relative XDG_DATA_HOME is ignored",
       {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ana"}},
       "/home/ana/.local/share/com.orbanet.velmora"},
      {"an empty XDG_DATA_HOME is ignored",
       {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ana"}},
       "/home/ana/.local/share/com.orbanet.velmora"},
      {"HOME at the root", {{"HOME", "/"}}, "/.local/share/com.orbanet.velmora"},
      {"no variables", {}, std::nullopt},
      {"empty HOME", {{"HOME", ""}}, std::nullopt},
      {"relative HOME", {{"HOME", "home/ana"}}, std::nullopt},
      {"relative XDG_DATA_HOME and no HOME", {{"XDG_DATA_HOME", "data"}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dataFolderFromEnvironment(fakeEnvironment(c.variables)), c.folder);
  }
}

}  // namespace
}  // namespace velmora::platform
