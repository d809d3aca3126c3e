#pragma once

#include <cstdint>
#include <string_view>

namespace velmora::app {

// The address prefix of the page's own origin, served from the embedded files.
inline constexpr std::string_view APP_ORIGIN = "velmora://app";

enum class NavigationKind : std::uint8_t { LinkClick, Other };
enum class NavigationTarget : std::uint8_t { SameView, NewView };

// A navigation the web view is about to make, as the shell sees it.
struct NavigationRequest {
  std::string_view url;
  NavigationKind kind = NavigationKind::Other;
  NavigationTarget target = NavigationTarget::SameView;
  unsigned mouseButton = 0;  // 1 is the main button; 0 when no button was involved
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool meta = false;
};

enum class NavigationDecision : std::uint8_t {
  Load,            // stay in the web view: the page's own origin
  OpenExternally,  // cancel and hand the address to the default handler
  Ignore,          // cancel and do nothing
};

// The web view never leaves the page's origin. A click with the main button, without Alt or
// Meta, that would open a new view or is made with Ctrl or Shift held, on an address with the
// scheme http, https, mailto or tel, goes to the default handler instead; everything else that
// would leave the origin is cancelled.
[[nodiscard]] NavigationDecision decideNavigation(const NavigationRequest& request);

// True for an address of the page's own origin ("velmora://app/..." exactly).
[[nodiscard]] bool isAppUrl(std::string_view url);

}  // namespace velmora::app
