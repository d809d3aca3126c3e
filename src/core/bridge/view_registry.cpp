/*
 * Owns the channels in the order they were added and passes calls on to one found by name or to
 * all in turn. Each channel gets its own copy of the sink and executor.
 */
#include "core/bridge/view_registry.hpp"

#include <utility>

namespace velmora::bridge {

ViewRegistry::ViewRegistry(boost::asio::any_io_executor executor, PushSink sink)
    : m_executor(std::move(executor)), m_sink(std::move(sink)) {}

ViewChannel& ViewRegistry::add(std::string name, StateBuilder builder) {
  m_channels.push_back(
      std::make_unique<ViewChannel>(m_executor, std::move(name), std::move(builder), m_sink));
  // The channel sits behind its own pointer, so this reference stays valid when the vector grows.
  return *m_channels.back();
}

ViewChannel* ViewRegistry::find(std::string_view name) const {
  for (const auto& channel : m_channels) {
    // With two views of one name, the first added is found.
    if (channel->name() == name) {
      return channel.get();
    }
  }
  return nullptr;
}

void ViewRegistry::pushAll() {
  for (const auto& channel : m_channels) {
    channel->pushNow();
  }
}

nlohmann::json ViewRegistry::states() const {
  auto states = nlohmann::json::object();
  for (const auto& channel : m_channels) {
    if (auto state = channel->currentState()) states[channel->name()] = std::move(*state);
  }
  return states;
}

void ViewRegistry::markAllDirty() {
  for (const auto& channel : m_channels) {
    channel->markDirty();
  }
}

void ViewRegistry::acknowledge(std::string_view name, std::uint64_t number) const {
  if (auto* channel = find(name)) channel->acknowledge(number);
}

}  // namespace velmora::bridge
