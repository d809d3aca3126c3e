/*
 * Searches a report's status for a channel by kind and number; the pointer returned leads into
 * that report and lives no longer than it.
 */
#include "cli/read_back.hpp"

namespace velmora::cli {

const device::Channel* readBackChannel(const DeviceReport& report, device::ChannelKind kind,
                                       int id) {
  if (!report.state || !report.state->status) return nullptr;
  for (const auto& channel : report.state->status->channels) {
    if (channel.kind == kind && channel.id == id) return &channel;
  }
  return nullptr;
}

}  // namespace velmora::cli
