/*
 * Tests the end of a path against a fixed suffix table, falling back to a generic binary type.
 */
#include "content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace velmora::embed {
namespace {

// Keep suffixes lowercase, because matching lowers only the path's characters. Each has a single,
// leading dot, so at most one matches and order is free.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> CONTENT_TYPES{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".md", "text/markdown; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".webp", "image/webp"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
}};

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) {
    return false;
  }
  // The size check above keeps this subtraction from wrapping around.
  const auto tail = text.substr(text.size() - suffix.size());
  return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
    // std::tolower is undefined for negative values other than EOF, hence the cast.
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

}  // namespace

std::string_view contentTypeFor(std::string_view path) {
  for (const auto& [extension, type] : CONTENT_TYPES) {
    if (endsWithIgnoringCase(path, extension)) {
      return type;
    }
  }
  return "application/octet-stream";
}

}  // namespace velmora::embed
