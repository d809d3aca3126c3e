#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/auth/keyring.hpp"
#include "core/device/device_http.hpp"
#include "core/net/network_listing.hpp"

namespace velmora::cli {

// What velmora-cli is given by the system around it. main() fills it from the platform
// adapters; tests put in their own.
struct CliEnvironment {
  // The user's preferred language tags, most preferred first (may be empty).
  std::vector<std::string> preferredLanguages;
  // The window's folder in the per-user data folder; none when it cannot be determined.
  std::optional<std::filesystem::path> dataFolder;
  net::NetworkLister listLocalNetworks;
  std::shared_ptr<device::DeviceHttp> deviceHttp;
  // The desktop keyring where the window keeps device passwords; none where there is none.
  std::shared_ptr<auth::Keyring> keyring;
  // Whether standard error is a terminal, so that a scan's progress is worth showing there.
  bool errorIsTerminal = false;
};

}  // namespace velmora::cli
