// Stores a device password in the desktop keyring the way the window does when the user asks it
// to remember one that a later-generation device accepted (with Digest), so that tests can give
// velmora-cli a password "stored by the window".
//
//   keyring_store MAC USER    (the password is the first line of standard input)
#include <iostream>
#include <string>
#include <utility>

#include "platform/system_keyring.hpp"

#if defined(__SANITIZE_ADDRESS__)
// GIO keeps a few bytes for each D-Bus proxy that it initialises for libsecret until the process
// ends. They are the library's own; the suppression names exactly that path (the full unwind lets
// it), so that a leak of ours is still reported.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:g_async_initable_new_valist_async\n";
}
#endif

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: keyring_store MAC USER < password\n";
    return 2;
  }
  std::string password;
  std::getline(std::cin, password);
  const auto stored = velmora::platform::systemKeyring()->store(
      argv[1], velmora::auth::Credentials{argv[2], velmora::auth::Secret(std::move(password)),
                                          velmora::auth::AuthScheme::Digest});
  return stored == velmora::auth::KeyringStatus::Done ? 0 : 1;
}
