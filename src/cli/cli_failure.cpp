#include "cli/cli_failure.hpp"

#include "core/project/error_message_keys.hpp"

namespace velmora::cli {

CliFailure CliFailure::fromDeviceError(const device::DeviceStateError& error) {
  // The window's text points to its own sign-in form; here the ways in are others.
  const std::string_view key = error.code == "locked" ? std::string_view("cli.locked")
                                                      : project::errorMessageKey(error.code);
  return {error.code, {std::string(key), error.params}};
}

}  // namespace velmora::cli
