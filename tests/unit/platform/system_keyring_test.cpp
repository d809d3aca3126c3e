// The system keyring adapter. On Linux the Secret Service one against a real
// gnome-keyring-daemon in a private D-Bus session (with_test_keyring.sh), and against a session
// bus that cannot be reached at all; on Windows the Credential Manager one (SystemKeyring only).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/system_keyring.hpp"

// GIO keeps 8 bytes for each D-Bus proxy it initialises for libsecret until the process ends
// (12 allocations in this test, all from the asynchronous initialisation). Those are the
// libraries' own; the full unwind lets the suppression name exactly that path, so that a leak
// of the adapter's own lists, values or tables is still reported.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:g_async_initable_new_valist_async\n";
}

namespace velmora::platform {
namespace {

using auth::AuthScheme;
using auth::Credentials;
using auth::KeyringStatus;

constexpr std::string_view MAC = "A8032AB12424";
constexpr std::string_view OTHER_MAC = "A4CF12F3D116";

TEST(SystemKeyring, StoresReplacesFindsAndRemovesByMac) {
  const auto keyring = systemKeyring();
  EXPECT_EQ(keyring->lookup(MAC).status, KeyringStatus::NotFound);
  EXPECT_EQ(keyring->remove(MAC), KeyringStatus::Done) << "removing nothing is no failure";

  ASSERT_EQ(keyring->store(MAC, Credentials{"admin", "first", AuthScheme::Basic}),
            KeyringStatus::Done);
  ASSERT_EQ(keyring->store(OTHER_MAC,
                           Credentials{"owner", "pa:ss w\u00f6rt \"\\", AuthScheme::Basic}),
            KeyringStatus::Done);
  // Another user name for the same device replaces the entry instead of adding one beside it;
  // so does another scheme.
  ASSERT_EQ(keyring->store(MAC, Credentials{"root", "second", AuthScheme::Digest}),
            KeyringStatus::Done);

  const auto found = keyring->lookup(MAC);
  EXPECT_EQ(found.status, KeyringStatus::Done);
  EXPECT_EQ(found.credentials, (Credentials{"root", "second", AuthScheme::Digest}));
  const auto other = keyring->lookup(OTHER_MAC);
  EXPECT_EQ(other.credentials,
            (Credentials{"owner", "pa:ss w\u00f6rt \"\\", AuthScheme::Basic}));

  EXPECT_EQ(keyring->remove(MAC), KeyringStatus::Done);
  EXPECT_EQ(keyring->lookup(MAC).status, KeyringStatus::NotFound);
  EXPECT_EQ(keyring->lookup(OTHER_MAC).status, KeyringStatus::Done);
}

TEST(SystemKeyring, AnotherProcessFindsWhatWasStored) {
  // A second adapter stands for the next run of the program: nothing is cached in the first.
  ASSERT_EQ(systemKeyring()->store(MAC, Credentials{"admin", "across runs", AuthScheme::Basic}),
            KeyringStatus::Done);
  EXPECT_EQ(systemKeyring()->lookup(MAC).credentials,
            (Credentials{"admin", "across runs", AuthScheme::Basic}));
  EXPECT_EQ(systemKeyring()->remove(MAC), KeyringStatus::Done);
}

TEST(NoSecretService, EveryCallFailsAtOnce) {
  const auto started = std::chrono::steady_clock::now();
  const auto keyring = systemKeyring();
  EXPECT_EQ(keyring->lookup(MAC).status, KeyringStatus::Failed);
  EXPECT_EQ(keyring->store(MAC, Credentials{"admin", "x"}), KeyringStatus::Failed);
  EXPECT_EQ(keyring->remove(MAC), KeyringStatus::Failed);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
}  // namespace velmora::platform
