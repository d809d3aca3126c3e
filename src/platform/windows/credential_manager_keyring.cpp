// Device passwords in the Windows Credential Manager: one generic credential per device, named
// after its MAC, with the user name in UserName, the password's UTF-8 bytes as the blob and how
// a device accepted it ("basic" or "digest") as the comment.

#include <windows.h>
// wincred.h needs the base types above.
#include <wincred.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/text/wipe.hpp"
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

constexpr std::wstring_view BASIC_SCHEME = L"basic";
constexpr std::wstring_view DIGEST_SCHEME = L"digest";

// A credential without the comment was stored before it was kept; it counts as accepted with
// Digest, so that it is never sent with Basic on a guess.
auth::AuthScheme schemeOf(const wchar_t* comment) {
  return comment != nullptr && std::wstring_view(comment) == BASIC_SCHEME
             ? auth::AuthScheme::Basic
             : auth::AuthScheme::Digest;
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
    auth::Secret password(std::string_view(reinterpret_cast<const char*>(credential->CredentialBlob),
                                           credential->CredentialBlobSize));
    // The API's copy is freed without being cleared otherwise.
    text::wipeBytes(credential->CredentialBlob, credential->CredentialBlobSize);
    std::string user = credential->UserName ? wideToUtf8(credential->UserName)
                                            : std::string(auth::DIGEST_USER);
    return {auth::KeyringStatus::Done,
            auth::Credentials{.user = std::move(user),
                              .password = std::move(password),
                              .acceptedWith = schemeOf(credential->Comment)}};
  }

  auth::KeyringStatus store(std::string_view mac, const auth::Credentials& credentials) override {
    if (credentials.password.size() > CRED_MAX_CREDENTIAL_BLOB_SIZE) {
      return auth::KeyringStatus::Failed;
    }
    std::wstring target = targetName(mac);
    std::wstring user = utf8ToWide(credentials.user);
    std::wstring scheme(credentials.acceptedWith == auth::AuthScheme::Basic ? BASIC_SCHEME
                                                                            : DIGEST_SCHEME);
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = target.data();
    credential.UserName = user.data();
    credential.Comment = scheme.data();
    credential.CredentialBlobSize = static_cast<DWORD>(credentials.password.size());
    // The API takes a pointer to writable bytes but only reads them; no copy is made to give it.
    credential.CredentialBlob =
        reinterpret_cast<LPBYTE>(const_cast<char*>(credentials.password.c_str()));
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
