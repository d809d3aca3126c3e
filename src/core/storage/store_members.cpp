#include "core/storage/store_members.hpp"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::storage {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

struct MemberSpan {
  std::string key;
  std::size_t begin = 0;  // of the value's text
  std::size_t end = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && isBlank(text[at])) ++at;
  return at;
}

// The position just after the string that opens at `at` (its quotation mark).
std::size_t endOfString(std::string_view text, std::size_t at) {
  for (++at; at < text.size(); ++at) {
    if (text[at] == '\\') {
      ++at;
    } else if (text[at] == '"') {
      return at + 1;
    }
  }
  return text.size();
}

// The position just after the value that starts at `at`: the first ',' or closing bracket
// outside of strings and of the value's own brackets, with the blanks before it left out.
std::size_t endOfValue(std::string_view text, std::size_t at) {
  std::size_t depth = 0;
  std::size_t end = at;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"') {
      at = endOfString(text, at);
      end = at;
      continue;
    }
    if (depth == 0 && (c == ',' || c == '}' || c == ']')) break;
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    ++at;
    if (!isBlank(c)) end = at;
  }
  return end;
}

// The member names and value positions of the object that the valid JSON `text` holds.
std::optional<std::vector<MemberSpan>> memberSpans(std::string_view text) {
  std::size_t at = text.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0;
  at = skipBlanks(text, at);
  if (at >= text.size() || text[at] != '{') return std::nullopt;
  std::vector<MemberSpan> spans;
  at = skipBlanks(text, at + 1);
  while (at < text.size() && text[at] == '"') {
    const std::size_t keyEnd = endOfString(text, at);
    MemberSpan span;
    // The text is valid, so its member name is a valid JSON string.
    span.key = nlohmann::json::parse(text.substr(at, keyEnd - at)).get<std::string>();
    span.begin = skipBlanks(text, skipBlanks(text, keyEnd) + 1);  // past the colon
    span.end = endOfValue(text, span.begin);
    at = skipBlanks(text, span.end);
    if (at < text.size() && text[at] == ',') at = skipBlanks(text, at + 1);
    spans.push_back(std::move(span));
  }
  return spans;
}

}  // namespace

std::optional<Store> splitStoreMembers(std::string text) {
  const auto spans = memberSpans(text);
  if (!spans) return std::nullopt;
  std::size_t largest = 0;
  for (std::size_t i = 1; i < spans->size(); ++i) {
    const auto size = [&](std::size_t index) { return (*spans)[index].end - (*spans)[index].begin; };
    if (size(i) > size(largest)) largest = i;
  }
  std::vector<std::string> values(spans->size());
  for (std::size_t i = 0; i < spans->size(); ++i) {
    const MemberSpan& span = (*spans)[i];
    if (i != largest) values[i] = text.substr(span.begin, span.end - span.begin);
  }
  if (!spans->empty()) {
    // Shrinks the text in place: no second copy of the largest member, however large.
    const MemberSpan& span = (*spans)[largest];
    values[largest] = std::move(text);
    values[largest].erase(span.end);
    values[largest].erase(0, span.begin);
  }
  Store store;
  for (std::size_t i = 0; i < spans->size(); ++i) {
    store.insert_or_assign((*spans)[i].key, StoreValue::fromJsonText(std::move(values[i])));
  }
  return store;
}

}  // namespace velmora::storage
