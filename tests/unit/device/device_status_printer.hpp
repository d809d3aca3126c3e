/*
 * GoogleTest finds these PrintTo overloads by argument-dependent lookup, since they sit in the
 * namespace of the types they print, and calls them for the values of a failed comparison. The
 * status overload prints each of its channels through the channel overload.
 */
#pragma once

// Prints device statuses readably in test failures.

#include <ostream>

#include "core/device/device_status.hpp"

namespace velmora::device {

inline void PrintTo(const Channel& channel, std::ostream* out) {
  *out << "{kind " << static_cast<int>(channel.kind) << " id " << channel.id << " on "
       << channel.on;
  // An absent optional prints nothing, so a missing power and a power of 0 can be told apart in
  // the output.
  if (channel.power) *out << " power " << *channel.power;
  if (channel.brightness) *out << " brightness " << *channel.brightness;
  if (channel.cover) *out << " cover " << static_cast<int>(*channel.cover);
  if (channel.position) *out << " position " << *channel.position;
  if (channel.moveSeconds) *out << " moveSeconds " << *channel.moveSeconds;
  *out << "}";
}

inline void PrintTo(const DeviceStatus& status, std::ostream* out) {
  *out << "channels [";
  for (const auto& channel : status.channels) PrintTo(channel, out);
  *out << "] unsupported [";
  for (const auto& name : status.unsupported) *out << name << " ";
  *out << "] meters [";
  for (const auto& meter : status.meters) {
    *out << "{" << meter.component << ":" << meter.id;
    if (meter.power) *out << " power " << *meter.power;
    for (const double phase : meter.phasePowers) *out << " phase " << phase;
    *out << "}";
  }
  *out << "]";
}

}  // namespace velmora::device
