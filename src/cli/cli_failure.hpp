#pragma once

#include <string>

#include "cli/exit_status.hpp"
#include "core/device/device_state.hpp"
#include "core/i18n/translate.hpp"

namespace velmora::cli {

// Why a command failed at run time: a code for scripts (a device error code such as
// "unreachable", or one of the tool's own such as "notShelly"), the message that explains it,
// and whether it is the device's or the network's fault or a name on the command line that
// does not fit.
struct CliFailure {
  std::string code;
  i18n::MessageRef message;
  ExitStatus status = ExitStatus::failure;

  // A device request's failure, with the message the window shows for it (for a password that
  // is not known, how to give one to this tool instead).
  [[nodiscard]] static CliFailure fromDeviceError(const device::DeviceStateError& error);

  friend bool operator==(const CliFailure&, const CliFailure&) = default;
};

}  // namespace velmora::cli
