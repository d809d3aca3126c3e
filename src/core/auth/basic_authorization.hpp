#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::auth {

// Whether a first-generation user name can be sent: Basic joins user and password with a colon,
// so the user name must not hold one (the password may).
[[nodiscard]] bool isBasicUser(std::string_view user);

// The Authorization header value "Basic <base64 of user:password>", the texts taken as their
// UTF-8 bytes; none when the user name holds a colon. Anyone who reads it has the password: the
// caller wipes it (text::wipe) once it is sent.
[[nodiscard]] std::optional<std::string> basicAuthorization(std::string_view user,
                                                            std::string_view password);

}  // namespace velmora::auth
