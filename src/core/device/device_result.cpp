/*
 * Wraps a DeviceError in an exception: the base class takes a copy of the message before the error
 * moves into m_error.
 */
#include "core/device/device_result.hpp"

#include <string>
#include <utility>

namespace velmora::device {

DeviceFailure::DeviceFailure(DeviceError error)
    : std::runtime_error(std::string(error.message())), m_error(std::move(error)) {}

void throw_exception_from_error(const DeviceError& error, const boost::source_location&) {
  throw DeviceFailure(error);
}

}  // namespace velmora::device
