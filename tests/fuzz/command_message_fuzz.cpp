// A message of the page as the bridge receives it: the envelope, the command table with every
// page's commands and their argument rules, and the commands themselves, on a core whose disk
// and devices are out of reach. Every message gets exactly one reply.

#include <boost/asio/io_context.hpp>
#include <optional>

#include "core/app/app_core.hpp"
#include "fuzz_support.hpp"

namespace {

using namespace velmora;

// No network at all: every device request fails at once, as an address where nothing listens.
class NoDevices final : public device::DeviceHttp {
 public:
  boost::asio::awaitable<http::HttpResult<std::unique_ptr<device::DeviceReply>>> get(
      net::Ipv4Address, std::string, std::chrono::milliseconds, std::string) override {
    co_return http::HttpError{http::HttpErrorCode::ConnectFailed, std::nullopt};
  }
};

struct Core {
  boost::asio::io_context context;
  app::AppCore core{
      context.get_executor(), environment(), [](std::string_view, std::uint64_t, std::string) {},
      app::AppTransports{storage::directStoreFileAccess(), std::make_shared<NoDevices>()}};

  static app::AppEnvironment environment() {
    app::AppEnvironment environment;
    environment.dataFolder = std::nullopt;  // nothing is written anywhere
    environment.preferredLanguages = {"en"};
    environment.homepageUrl = "https://velmora.orbanet.eu/";
    environment.listLocalNetworks = [] {
      return net::LocalNetworksResult{std::vector<net::LocalNetwork>{
          {.interface = "lab", .ip = "10.0.0.9", .netmask = "255.255.255.0", .prefixLen = 24}}};
    };
    environment.openUrl = [](std::string, app::OpenUrlDone done) { done(std::nullopt); };
    return environment;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One core for the whole run, as in the program: state left by one message meets the next.
  static Core* const core = new Core;
  // Shared with the reply, so that a late second reply would be counted, not write into a gone
  // stack frame.
  const auto replies = std::make_shared<int>(0);
  core->core.receive(fuzz::asText(data, size), [replies](bridge::CommandOutcome) { ++*replies; });
  core->context.restart();
  core->context.poll();
  fuzz::require(*replies == 1, "every message gets exactly one reply");
  return 0;
}
