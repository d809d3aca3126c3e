#include "platform/preferred_languages.hpp"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "platform/windows/wide_text.hpp"

namespace velmora::platform {

namespace {

// The languages arrive as one buffer of texts, each ended by a null, the list by another one.
std::vector<std::string> splitNullSeparated(const std::vector<wchar_t>& buffer) {
  std::vector<std::string> tags;
  std::wstring_view rest(buffer.data(), buffer.size());
  while (!rest.empty() && rest.front() != L'\0') {
    const std::wstring_view tag = rest.substr(0, rest.find(L'\0'));
    tags.push_back(wideToUtf8(tag));
    rest.remove_prefix(std::min(rest.size(), tag.size() + 1));
  }
  return tags;
}

}  // namespace

std::vector<std::string> preferredLanguages() {
  ULONG count = 0;
  ULONG size = 0;
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
    return {};
  }
  std::vector<wchar_t> buffer(size);
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &size)) return {};
  buffer.resize(std::min<std::size_t>(buffer.size(), size));
  return splitNullSeparated(buffer);
}

}  // namespace velmora::platform
