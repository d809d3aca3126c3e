#include "core/auth/basic_authorization.hpp"

#include <boost/beast/core/detail/base64.hpp>

#include "core/auth/secret.hpp"

namespace velmora::auth {

bool isBasicUser(std::string_view user) { return user.find(':') == std::string_view::npos; }

std::optional<std::string> basicAuthorization(std::string_view user, std::string_view password) {
  if (!isBasicUser(user)) return std::nullopt;
  // The joined text is the password in all but name: it lives in a Secret, made large enough at
  // once, so that no buffer given up on the way keeps it. The header is built in its final buffer.
  Secret pair;
  pair.reserve(user.size() + 1 + password.size());
  pair.append(user);
  pair.append(":");
  pair.append(password);
  namespace base64 = boost::beast::detail::base64;
  constexpr std::string_view SCHEME = "Basic ";
  std::string header(SCHEME.size() + base64::encoded_size(pair.size()), '\0');
  header.replace(0, SCHEME.size(), SCHEME);
  const auto length = base64::encode(header.data() + SCHEME.size(), pair.c_str(), pair.size());
  header.resize(SCHEME.size() + length);
  return header;
}

}  // namespace velmora::auth
