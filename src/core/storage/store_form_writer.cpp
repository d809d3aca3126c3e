/*
 * Writes JSON text directly into the caller's string, tracking only the open containers and
 * whether a member name has just been written. Each name or value first settles its comma, line
 * break and indentation from that state, then appends its own text. A member's name must be
 * followed by exactly one value, and each opened container must be closed with its matching
 * bracket.
 */
#include "core/storage/store_form_writer.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/storage/store_text.hpp"

namespace velmora::storage {
namespace {

constexpr double TWO_POW_63 = 9223372036854775808.0;

// Plain ASCII without anything to escape is by far the most common text and is copied as it
// is; everything else goes through the JSON writer, which escapes and replaces bad bytes.
bool needsNoEscaping(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

}  // namespace

void StoreFormWriter::key(std::string_view name) {
  if (!m_filled.empty()) {
    m_out += m_filled.back() ? "," : "";
    m_filled.back() = true;
  }
  lineBreak(m_filled.size());
  writeString(name);
  m_out += ": ";
  // Tells the next startValue that the comma and line break are already written, so the value
  // stays on the name's line.
  m_afterKey = true;
}

void StoreFormWriter::string(std::string_view text) {
  startValue();
  writeString(text);
}

void StoreFormWriter::writeString(std::string_view text) {
  if (needsNoEscaping(text)) {
    m_out += '"';
    m_out += text;
    m_out += '"';
  } else {
    m_out += formatStoreValue(nlohmann::json(std::string{text}));
  }
}

void StoreFormWriter::optionalString(const std::optional<std::string>& text) {
  if (text) {
    string(*text);
  } else {
    null();
  }
}

void StoreFormWriter::number(double value) {
  startValue();
  // The range is checked before the cast, which is undefined for a value that does not fit. The
  // upper bound is exclusive because 2^63 is one above the largest long long. So 2.0 becomes "2",
  // while 2.5 and 1e20 take the other branch.
  if (std::isfinite(value) && std::trunc(value) == value && value >= -TWO_POW_63 &&
      value < TWO_POW_63) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits,
                                   static_cast<long long>(value)).ptr;
    m_out.append(digits, end);
  } else {
    m_out += formatStoreValue(value);
  }
}

void StoreFormWriter::boolean(bool value) {
  startValue();
  m_out += value ? "true" : "false";
}

void StoreFormWriter::null() {
  startValue();
  m_out += "null";
}

void StoreFormWriter::open(char bracket) {
  startValue();
  m_out += bracket;
  m_filled.push_back(false);
}

void StoreFormWriter::close(char bracket) {
  // An empty container gets no line break and stays "{}" or "[]". The entry is popped first, so
  // the closing bracket lines up with the line that opened the container.
  const bool filled = m_filled.back();
  m_filled.pop_back();
  if (filled) lineBreak(m_filled.size());
  m_out += bracket;
}

void StoreFormWriter::startValue() {
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (m_filled.empty()) return;  // the value itself
  if (m_filled.back()) m_out += ',';
  m_filled.back() = true;
  lineBreak(m_filled.size());
}

void StoreFormWriter::lineBreak(std::size_t depth) {
  m_out += '\n';
  // With an indent of 1 and two open containers, a line starts with 2 * (1 + 2) = 6 spaces.
  m_out.append(2 * (static_cast<std::size_t>(m_indent) + depth), ' ');
}

}  // namespace velmora::storage
