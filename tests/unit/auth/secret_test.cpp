// Passwords and what is as good as one leave no copy behind in the buffers they pass through.
#include "core/auth/secret.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/auth/basic_authorization.hpp"
#include "core/auth/password_memory.hpp"
#include "core/text/wipe.hpp"

namespace velmora::auth {
namespace {

// Whether the size bytes at data are all zero.
bool zeroed(const char* data, std::size_t size) {
  // Reads raw memory, not a string, so the caller must pass a size that lies within a buffer that
  // still exists.
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != '\0') return false;
  }
  return true;
}

TEST(Wipe, ClearsTheWholeBufferOfAText) {
  // The two lengths cover both places a string keeps its text: inside the object itself and in a
  // heap buffer.
  for (const std::string& secret : {std::string("pw"), std::string(200, 'k')}) {
    SCOPED_TRACE(secret.size());
    std::string text = secret;
    text.pop_back();  // a byte beyond the end, still in the buffer
    const char* buffer = text.data();
    const auto size = secret.size();
    // The wipe must empty the text without releasing its buffer; the check below reads through the
    // old pointer.
    text::wipe(text);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.data(), buffer) << "the buffer stays where it was";
    EXPECT_TRUE(zeroed(buffer, size));
  }
}

TEST(Wipe, ClearsEveryStringOfAJsonValue) {
  auto args = nlohmann::json::parse(R"({"row": "1/A:0", "password": "s3cret", "list": ["x"]})");
  // Points into the string held by the JSON value. It stays usable because the wipe empties that
  // string in place and doesn't replace it.
  const char* password = args["password"].get_ref<const std::string&>().data();
  text::wipeStrings(args);
  EXPECT_TRUE(zeroed(password, 6));
  EXPECT_EQ(args, nlohmann::json::parse(R"({"row": "", "password": "", "list": [""]})"));
}

TEST(Secret, TakesATextOverAndWipesWhatItLeavesBehind) {
  for (const std::string& secret : {std::string("pw"), std::string(200, 'k')}) {
    SCOPED_TRACE(secret.size());
    std::string typed = secret;
    const char* left = typed.data();
    // A move can hand a long text's buffer on to its new owner, so the old place is checked only
    // for texts short enough to be copied.
    const bool shortText = secret.size() < 16;
    Secret kept(std::move(typed));
    EXPECT_EQ(kept.view(), secret);
    // A short text is copied out of the string's own buffer, which must not keep it.
    if (shortText) {
      EXPECT_TRUE(zeroed(left, secret.size()));
    }

    Secret moved(std::move(kept));
    EXPECT_EQ(moved.view(), secret);
    // A moved-from secret must report itself empty, not just be in some valid state.
    EXPECT_TRUE(kept.empty());
  }
}

TEST(Secret, GrowsWithoutLeavingACopyInAnOldBuffer) {
  Secret text;
  text.append("short");
  const char* first = text.c_str();
  text.append(std::string(100, 'x'));
  // 5 bytes from the first append and 100 from the second.
  EXPECT_EQ(text.size(), 105u);
  if (text.c_str() != first) {
    EXPECT_NE(std::string_view(first, 5), "short");
  }
}

// The colon is encoded even when the password is empty: "a:" gives YTo=.
TEST(BasicAuthorization, StaysTheSameAfterItsTextsMovedIntoSecrets) {
  EXPECT_EQ(basicAuthorization("admin", "s3cret"), "Basic YWRtaW46czNjcmV0");
  EXPECT_EQ(basicAuthorization("a", ""), "Basic YTo=");
}

TEST(PasswordMemory, HandsOutItsOneCopyInsteadOfCopies) {
  PasswordMemory memory;
  memory.keep("A8032A000002", Credentials{"admin", "s3cret"});
  const auto first = memory.find("A8032A000002");
  const auto second = memory.find("A8032A000002");
  ASSERT_NE(first, nullptr);
  // Equal addresses prove that both finds share one object. Dropping the entry ends later finds,
  // but a pointer already handed out keeps its object alive.
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first->password.view(), "s3cret");
  memory.drop("A8032A000002");
  EXPECT_EQ(memory.find("A8032A000002"), nullptr);
  EXPECT_EQ(first->password.view(), "s3cret") << "a request under way keeps what it holds";
}

}  // namespace
}  // namespace velmora::auth
