/*
 * Splits the parameter list of a Digest header into a map from name to value. The scheme is
 * matched without regard to case, then fields are read one after another through a shared position
 * that each read moves past its value; one malformed field refuses the whole header.
 */
#include "devsim/digest_fields.hpp"

#include <cctype>

namespace velmora::devsim {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string lower(std::string_view text) {
  std::string out;
  for (const char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Reads `name = value` with a token or quoted value at `pos`; false when malformed.
bool readField(std::string_view text, std::size_t& pos, std::map<std::string, std::string>& out) {
  const auto equals = text.find('=', pos);
  if (equals == std::string_view::npos) return false;
  auto name = text.substr(pos, equals - pos);
  while (!name.empty() && isSpace(name.back())) name.remove_suffix(1);
  if (name.empty()) return false;
  pos = equals + 1;
  while (pos < text.size() && isSpace(text[pos])) ++pos;
  std::string value;
  if (pos < text.size() && text[pos] == '"') {
    for (++pos;; ++pos) {
      if (pos >= text.size()) return false;
      if (text[pos] == '"') break;
      // A backslash makes the next character literal, so "a\"b" yields a"b; a text that ends
      // before the closing quote is malformed.
      if (text[pos] == '\\' && ++pos >= text.size()) return false;
      value += text[pos];
    }
    ++pos;
  } else {
    while (pos < text.size() && text[pos] != ',' && !isSpace(text[pos])) value += text[pos++];
  }
  // emplace does not replace an existing entry, so a name given twice, even in different case,
  // makes the header malformed.
  return out.emplace(lower(name), std::move(value)).second;
}

}  // namespace

std::optional<std::map<std::string, std::string>> parseDigestFields(std::string_view header) {
  constexpr std::string_view SCHEME = "digest ";
  if (header.size() <= SCHEME.size() || lower(header.substr(0, SCHEME.size())) != SCHEME) {
    return std::nullopt;
  }
  std::map<std::string, std::string> fields;
  std::size_t pos = SCHEME.size();
  while (pos < header.size()) {
    while (pos < header.size() && (isSpace(header[pos]) || header[pos] == ',')) ++pos;
    if (pos == header.size()) break;
    if (!readField(header, pos, fields)) return std::nullopt;
  }
  return fields;
}
}  // namespace velmora::devsim
