/*
 * Looks up the system's text for an error code, trims its end, converts it to UTF-8 and appends
 * the number. A code without a message still yields a usable text, starting with "Unknown error".
 */
#include "platform/os_error.hpp"

#include <windows.h>

#include <memory>
#include <string_view>

#include "platform/windows/wide_text.hpp"

namespace velmora::platform {

namespace {

struct FreeLocal {
  void operator()(wchar_t* text) const noexcept { LocalFree(text); }
};

std::string systemMessage(DWORD code) {
  wchar_t* raw = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call stores the address of its own buffer in raw,
  // hence the cast of a pointer to a pointer.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&raw), 0, nullptr);
  const std::unique_ptr<wchar_t, FreeLocal> owned(raw);
  if (length == 0 || raw == nullptr) return "Unknown error";
  std::wstring_view message(raw, length);
  // System messages end with a line break, sometimes after a full stop and a space.
  while (!message.empty() &&
         (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
    message.remove_suffix(1);
  }
  return wideToUtf8(message);
}

}  // namespace

std::string osErrorText(int code) {
  return systemMessage(static_cast<DWORD>(code)) + " (os error " + std::to_string(code) + ")";
}

}  // namespace velmora::platform
