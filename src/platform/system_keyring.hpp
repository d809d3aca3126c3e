#pragma once

#include <memory>
#include <string_view>

#include "core/auth/keyring.hpp"

namespace velmora::platform {

// The entry names under which device passwords are kept, so that the user can tell them apart
// in the system's own keyring tools.
inline constexpr std::string_view KEYRING_ENTRY_PREFIX = "com.orbanet.velmora/device/";

// The desktop keyring of this system: the Secret Service (through libsecret) on Linux, the
// Credential Manager on Windows. Its calls block; the core runs them on its keyring worker.
[[nodiscard]] std::shared_ptr<auth::Keyring> systemKeyring();

}  // namespace velmora::platform
