// Device passwords in the Windows Credential Manager: one generic credential per device, named
// after its MAC, with the user name in UserName and the password's UTF-8 bytes as the blob.

#include <windows.h>
// wincred.h needs the base types above.
#include <wincred.h>

#include <memory>
#include <string>

#include "platform/system_keyring.hpp"
#include "platform/windows/wide_text.hpp"

namespace velmora::platform {
namespace {

struct CredentialFree {
  void operator()(CREDENTIALW* credential) const noexcept { CredFree(credential); }
};

// UTF-8 to UTF-16 for the API; invalid sequences become U+FFFD.
std::wstring utf8ToWide(std::string_view text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::wstring targetName(std::string_view mac) {
  return utf8ToWide(std::string(KEYRING_ENTRY_PREFIX) + std::string(mac));
}

class CredentialManagerKeyring final : public auth::Keyring {
 public:
  auth::KeyringLookup lookup(std::string_view mac) override {
    const std::wstring target = targetName(mac);
    CREDENTIALW* raw = nullptr;
    if (!CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &raw)) {
      return {GetLastError() == ERROR_NOT_FOUND ? auth::KeyringStatus::NotFound
                                                : auth::KeyringStatus::Failed,
              {}};
    }
    const std::unique_ptr<CREDENTIALW, CredentialFree> credential(raw);
    std::string password(reinterpret_cast<const char*>(credential->CredentialBlob),
                         credential->CredentialBlobSize);
    std::string user = credential->UserName ? wideToUtf8(credential->UserName)
                                            : std::string(auth::DIGEST_USER);
    return {auth::KeyringStatus::Done, auth::Credentials{std::move(user), std::move(password)}};
  }

  auth::KeyringStatus store(std::string_view mac, const auth::Credentials& credentials) override {
    if (credentials.password.size() > CRED_MAX_CREDENTIAL_BLOB_SIZE) {
      return auth::KeyringStatus::Failed;
    }
    std::wstring target = targetName(mac);
    std::wstring user = utf8ToWide(credentials.user);
    std::string blob = credentials.password;
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = target.data();
    credential.UserName = user.data();
    credential.CredentialBlobSize = static_cast<DWORD>(blob.size());
    credential.CredentialBlob = reinterpret_cast<LPBYTE>(blob.data());
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    return CredWriteW(&credential, 0) ? auth::KeyringStatus::Done : auth::KeyringStatus::Failed;
  }

  auth::KeyringStatus remove(std::string_view mac) override {
    const std::wstring target = targetName(mac);
    if (CredDeleteW(target.c_str(), CRED_TYPE_GENERIC, 0) || GetLastError() == ERROR_NOT_FOUND) {
      return auth::KeyringStatus::Done;
    }
    return auth::KeyringStatus::Failed;
  }
};

}  // namespace

std::shared_ptr<auth::Keyring> systemKeyring() {
  return std::make_shared<CredentialManagerKeyring>();
}

}  // namespace velmora::platform
