/*
 * Decides whether an address may leave the program by passing it through successive checks: length
 * and characters, scheme syntax, the scheme list, then what follows the colon.
 */
#include "core/app/external_url.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace velmora::app {
namespace {

constexpr std::array<std::string_view, 4> OPENABLE_SCHEMES{"http", "https", "mailto", "tel"};

bool isSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

bool hasOnlyVisibleChars(std::string_view url) {
  return std::all_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would fail the comparison below;
    // the cast lets UTF-8 text through.
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7f;
  });
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > MAX_EXTERNAL_URL_BYTES || !hasOnlyVisibleChars(url)) {
    return false;
  }
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      std::isalpha(static_cast<unsigned char>(url.front())) == 0 ||
      !std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), isSchemeChar)) {
    return false;
  }
  // The list holds lower-case names, so "HTTPS" has to be folded before the search.
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  if (std::find(OPENABLE_SCHEMES.begin(), OPENABLE_SCHEMES.end(), scheme) ==
      OPENABLE_SCHEMES.end()) {
    return false;
  }
  const auto rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
  }
  return !rest.empty();
}

}  // namespace velmora::app
