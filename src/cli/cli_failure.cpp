#include "cli/cli_failure.hpp"

#include "core/project/error_message_keys.hpp"

namespace velmora::cli {

CliFailure CliFailure::fromDeviceError(const device::DeviceStateError& error) {
  // The window's text points to its own sign-in form; here the ways in are others.
  const i18n::MessageKey key = error.code == "locked" ? i18n::MessageKey("cli.locked")
                                                      : project::errorMessageKey(error.code);
  return {error.code, {key, error.params}};
}

}  // namespace velmora::cli
