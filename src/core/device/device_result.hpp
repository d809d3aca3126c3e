#pragma once

#include <boost/assert/source_location.hpp>
#include <boost/system/result.hpp>
#include <stdexcept>

#include "core/device/device_error.hpp"

namespace velmora::device {

// A DeviceError as an exception, for code that must let one travel as an exception (value() of
// a failed DeviceResult). Code that checks its results never sees it.
class DeviceFailure : public std::runtime_error {
 public:
  explicit DeviceFailure(DeviceError error);
  [[nodiscard]] const DeviceError& error() const noexcept { return m_error; }

 private:
  DeviceError m_error;
};

// The customisation point (found by argument-dependent lookup) through which
// boost::system::result turns a DeviceError into an exception; the name is Boost's.
[[noreturn]] void throw_exception_from_error(const DeviceError& error,
                                             const boost::source_location& location);

// The outcome of a device request: its value or the DeviceError that classifies its failure.
template <class T>
using DeviceResult = boost::system::result<T, DeviceError>;

}  // namespace velmora::device
