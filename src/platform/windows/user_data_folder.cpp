#include "platform/user_data_folder.hpp"

#include <windows.h>
// The shell declarations need the base types above.
#include <knownfolders.h>
#include <shlobj.h>

#include <memory>

namespace velmora::platform {

namespace {

struct FreeTaskMemory {
  void operator()(wchar_t* text) const noexcept { CoTaskMemFree(text); }
};

}  // namespace

std::optional<std::filesystem::path> userDataFolder() {
  wchar_t* raw = nullptr;
  const HRESULT result =
      SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &raw);
  // The caller frees the buffer even when the call fails.
  const std::unique_ptr<wchar_t, FreeTaskMemory> owned(raw);
  if (FAILED(result) || raw == nullptr || *raw == L'\0') return std::nullopt;
  return std::filesystem::path(raw) / std::filesystem::path(APP_FOLDER_NAME);
}

}  // namespace velmora::platform
