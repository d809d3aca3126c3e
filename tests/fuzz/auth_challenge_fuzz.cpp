// A device's WWW-Authenticate header fields as the sign-in reads them, one field per line of the
// input: each parsed into challenges, the Digest challenge chosen among them, and the answer
// built from it.

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/auth/ascii_text.hpp"
#include "core/auth/auth_challenge.hpp"
#include "core/auth/digest_authorization.hpp"
#include "core/auth/digest_challenge.hpp"
#include "fuzz_support.hpp"

namespace {

using namespace velmora;

// The characters besides letters and digits that a token may hold (RFC 9110).
constexpr std::string_view TOKEN_SPECIALS = "!#$%&'*+-.^_`|~";

bool isToken(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
           TOKEN_SPECIALS.find(c) != std::string_view::npos;
  });
}

bool hasControlBesidesTab(std::string_view text) {
  return std::ranges::any_of(text, [](char c) { return auth::isControl(c) && c != '\t'; });
}

// The challenges written out again, every value quoted; parsing this gives them back unchanged.
std::string format(const std::vector<auth::AuthChallenge>& challenges) {
  std::string text;
  for (const auto& challenge : challenges) {
    if (!text.empty()) text += ", ";
    text += challenge.scheme;
    bool first = true;
    for (const auto& [name, value] : challenge.params) {
      text += first ? " " : ", ";
      first = false;
      text += name + "=\"";
      for (const char c : value) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
      }
      text += '"';
    }
  }
  return text;
}

void checkParsed(const std::vector<auth::AuthChallenge>& challenges) {
  fuzz::require(!challenges.empty(), "a parsed header holds a challenge");
  for (const auto& challenge : challenges) {
    fuzz::require(isToken(challenge.scheme), "the scheme is a token");
    for (std::size_t i = 0; i < challenge.params.size(); ++i) {
      const auto& [name, value] = challenge.params[i];
      fuzz::require(isToken(name) && name == auth::lowerAscii(name),
                    "parameter names are lower-case tokens");
      fuzz::require(!hasControlBesidesTab(value), "no control character in a value");
      for (std::size_t j = 0; j < i; ++j) {
        fuzz::require(challenge.params[j].first != name, "no parameter twice in a challenge");
      }
    }
  }
  fuzz::require(auth::parseChallenges(format(challenges)) == challenges,
                "the challenges written out parse back unchanged");
}

// The chosen challenge comes from a Digest challenge of one of the fields, and its answer is a
// header value that nothing a device sends can break.
void checkChosen(const auth::DigestChallenge& chosen, const std::vector<std::string>& headers) {
  fuzz::require(!chosen.nonce.empty(), "a chosen challenge has a nonce");
  bool found = false;
  for (const auto& header : headers) {
    const auto challenges = auth::parseChallenges(header);
    if (!challenges) continue;
    found = found || std::ranges::any_of(*challenges, [&chosen](const auth::AuthChallenge& c) {
              return c.isScheme("Digest") && c.param("realm") == chosen.realm &&
                     c.param("nonce") == chosen.nonce;
            });
  }
  fuzz::require(found, "the chosen challenge is one the device sent");
  const auto answer = auth::digestAuthorization(
      chosen, {.user = "admin", .password = "secret", .method = "GET", .uri = "/rpc/Shelly.GetStatus",
               .nonceCount = 1, .cnonce = "0a4f113b"});
  fuzz::require(answer.starts_with("Digest "), "the answer is a Digest answer");
  fuzz::require(!hasControlBesidesTab(answer), "no line break or control character in the answer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = fuzz::asText(data, size);
  std::vector<std::string> headers;
  for (std::size_t start = 0; start <= text.size();) {
    const auto end = std::min(text.find('\n', start), text.size());
    headers.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  for (const auto& header : headers) {
    if (const auto challenges = auth::parseChallenges(header)) checkParsed(*challenges);
  }
  const auto choice = auth::chooseDigestChallenge(headers);
  if (const auto* chosen = std::get_if<auth::DigestChallenge>(&choice)) {
    checkChosen(*chosen, headers);
  }
  return 0;
}
