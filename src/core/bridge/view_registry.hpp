#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/bridge/view_channel.hpp"

namespace velmora::bridge {

// Every view the page shows, in a fixed order. A page view model registers its channel here
// and marks it dirty on change; the start handshake pushes them all.
class ViewRegistry {
 public:
  ViewRegistry(boost::asio::any_io_executor executor, PushSink sink);

  // Adds the view `name`; the channel lives as long as the registry.
  ViewChannel& add(std::string name, StateBuilder builder);

  // The view called `name`, or nullptr.
  [[nodiscard]] ViewChannel* find(std::string_view name) const;

  // Pushes every view's current state now, in registration order.
  void pushAll();

  // Every view's current state as one object keyed by the view's name; a view whose state
  // cannot be built is left out.
  [[nodiscard]] nlohmann::json states() const;

  // Marks every view changed, for a change that all of them show (the language).
  void markAllDirty();

  // The page has taken in push `number` of view `name`; a name no view has changes nothing.
  void acknowledge(std::string_view name, std::uint64_t number) const;

 private:
  boost::asio::any_io_executor m_executor;
  PushSink m_sink;
  std::vector<std::unique_ptr<ViewChannel>> m_channels;
};

}  // namespace velmora::bridge
