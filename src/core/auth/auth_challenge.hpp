#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::auth {

// One challenge of a WWW-Authenticate header: its scheme and its parameters, with quoted values
// already unquoted. Parameter names are lower-case, since they are matched without regard to
// case; the scheme keeps its spelling and is compared the same way.
struct AuthChallenge {
  std::string scheme;
  std::vector<std::pair<std::string, std::string>> params;

  // Whether the scheme is `name`, in any letter case.
  [[nodiscard]] bool isScheme(std::string_view name) const;
  // The value of the parameter `name` (lower-case), or none when the challenge lacks it.
  [[nodiscard]] std::optional<std::string_view> param(std::string_view name) const;

  friend bool operator==(const AuthChallenge&, const AuthChallenge&) = default;
};

// Parses the value of one WWW-Authenticate header field: a comma-separated list of challenges,
// each a scheme followed by name=value parameters whose values are tokens or quoted strings
// (with backslash escapes). None when the text does not follow that form, when a parameter
// appears twice in one challenge, or when a value holds a control character, so that nothing a
// device sends can break a header built from it later.
[[nodiscard]] std::optional<std::vector<AuthChallenge>> parseChallenges(std::string_view header);

}  // namespace velmora::auth
