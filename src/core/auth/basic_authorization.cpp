#include "core/auth/basic_authorization.hpp"

#include <boost/beast/core/detail/base64.hpp>

namespace velmora::auth {

bool isBasicUser(std::string_view user) { return user.find(':') == std::string_view::npos; }

std::optional<std::string> basicAuthorization(std::string_view user, std::string_view password) {
  if (!isBasicUser(user)) return std::nullopt;
  std::string pair(user);
  pair += ':';
  pair += password;
  namespace base64 = boost::beast::detail::base64;
  std::string encoded(base64::encoded_size(pair.size()), '\0');
  encoded.resize(base64::encode(encoded.data(), pair.data(), pair.size()));
  return "Basic " + encoded;
}

}  // namespace velmora::auth
