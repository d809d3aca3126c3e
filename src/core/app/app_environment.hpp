#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/net/network_listing.hpp"

namespace velmora::app {

// Reports how opening an address ended: none on success, else the system's reason.
using OpenUrlDone = std::function<void(std::optional<std::string> failure)>;

// Opens an address with the system's default handler. The shell runs it on its own thread and
// may call done from any thread.
using UrlOpener = std::function<void(std::string url, OpenUrlDone done)>;

// What the core is given by the program around it, once, at start.
struct AppEnvironment {
  // The program's folder in the per-user data folder; none when it cannot be determined.
  std::optional<std::filesystem::path> dataFolder;
  // The user's preferred language tags, most preferred first (may be empty).
  std::vector<std::string> preferredLanguages;
  // The single language tag of the current locale, used when the list above is empty.
  std::string currentLanguageTag;
  // The product homepage (the build setting HOMEPAGE_URL).
  std::string homepageUrl;
  // Enumerates the machine's networks (platform::listLocalNetworks); without one, the program
  // knows of no network.
  net::NetworkLister listLocalNetworks;
  UrlOpener openUrl;
};

}  // namespace velmora::app
