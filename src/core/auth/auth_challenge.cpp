#include "core/auth/auth_challenge.hpp"

#include <algorithm>

#include "core/auth/ascii_text.hpp"

namespace velmora::auth {
namespace {

bool isTokenChar(char c) {
  constexpr std::string_view SPECIALS = "!#$%&'*+-.^_`|~";
  const auto u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
         SPECIALS.find(c) != std::string_view::npos;
}

// Reads the header left to right; every read either consumes what it asked for or leaves the
// position where it was.
class ChallengeReader {
 public:
  explicit ChallengeReader(std::string_view text) : m_text(text) {}

  [[nodiscard]] bool atEnd() const { return m_pos == m_text.size(); }
  [[nodiscard]] std::size_t position() const { return m_pos; }
  void rewind(std::size_t pos) { m_pos = pos; }

  void skipSpace() {
    while (!atEnd() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')) ++m_pos;
  }

  [[nodiscard]] bool take(char wanted) {
    if (atEnd() || m_text[m_pos] != wanted) return false;
    ++m_pos;
    return true;
  }

  [[nodiscard]] std::string token() {
    const auto start = m_pos;
    while (!atEnd() && isTokenChar(m_text[m_pos])) ++m_pos;
    return std::string(m_text.substr(start, m_pos - start));
  }

  // A quoted string without its quotes and escapes; none when it is unterminated or holds a
  // control character other than a tab.
  [[nodiscard]] std::optional<std::string> quoted() {
    const auto start = m_pos;
    if (!take('"')) return std::nullopt;
    std::string value;
    while (!atEnd()) {
      char c = m_text[m_pos++];
      if (c == '"') return value;
      if (c == '\\') {
        if (atEnd()) break;
        c = m_text[m_pos++];
      }
      if (isControl(c) && c != '\t') break;
      value += c;
    }
    m_pos = start;
    return std::nullopt;
  }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
};

enum class ParamStep { Added, ChallengeEnds, Malformed };

// Reads one "name=value" into the challenge. A token not followed by "=" is the scheme of the
// next challenge; the reader is left in front of it.
ParamStep readParam(ChallengeReader& reader, AuthChallenge& challenge) {
  const auto start = reader.position();
  auto name = lowerAscii(reader.token());
  if (name.empty()) return ParamStep::Malformed;
  reader.skipSpace();
  if (!reader.take('=')) {
    reader.rewind(start);
    return ParamStep::ChallengeEnds;
  }
  reader.skipSpace();
  std::optional<std::string> value = reader.quoted();
  if (!value) {
    value = reader.token();
    if (value->empty()) return ParamStep::Malformed;
  }
  if (challenge.param(name)) return ParamStep::Malformed;
  challenge.params.emplace_back(std::move(name), std::move(*value));
  return ParamStep::Added;
}

// Reads the parameters that follow a scheme, up to the next challenge or the end.
bool readParams(ChallengeReader& reader, AuthChallenge& challenge) {
  for (;;) {
    reader.skipSpace();
    if (reader.atEnd()) return true;
    if (reader.take(',')) continue;
    switch (readParam(reader, challenge)) {
      case ParamStep::Added:
        break;
      case ParamStep::ChallengeEnds:
        return true;
      case ParamStep::Malformed:
        return false;
    }
    reader.skipSpace();
    if (!reader.atEnd() && !reader.take(',')) return false;
  }
}

}  // namespace

bool AuthChallenge::isScheme(std::string_view name) const { return equalsIgnoringCase(scheme, name); }

std::optional<std::string_view> AuthChallenge::param(std::string_view name) const {
  const auto found = std::find_if(params.begin(), params.end(),
                                  [name](const auto& entry) { return entry.first == name; });
  if (found == params.end()) return std::nullopt;
  return found->second;
}

std::optional<std::vector<AuthChallenge>> parseChallenges(std::string_view header) {
  ChallengeReader reader(header);
  std::vector<AuthChallenge> challenges;
  for (;;) {
    reader.skipSpace();
    while (reader.take(',')) reader.skipSpace();
    if (reader.atEnd()) break;
    AuthChallenge challenge{reader.token(), {}};
    if (challenge.scheme.empty()) return std::nullopt;
    if (!readParams(reader, challenge)) return std::nullopt;
    challenges.push_back(std::move(challenge));
  }
  if (challenges.empty()) return std::nullopt;
  return challenges;
}

}  // namespace velmora::auth
