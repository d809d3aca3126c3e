#include "cli/cli_failure.hpp"

#include "core/project/error_message_keys.hpp"

namespace velmora::cli {

CliFailure CliFailure::fromDeviceError(const device::DeviceStateError& error) {
  return {error.code, {std::string(project::errorMessageKey(error.code)), error.params}};
}

}  // namespace velmora::cli
