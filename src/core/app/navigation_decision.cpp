/*
 * Sorts each navigation into loading, opening externally or ignoring, testing for the page's own
 * origin first. An own-origin address aimed at a new view fails that test and the scheme check
 * too, so it is ignored.
 */
#include "core/app/navigation_decision.hpp"

#include "core/app/external_url.hpp"

namespace velmora::app {

bool isAppUrl(std::string_view url) {
  if (url.substr(0, APP_ORIGIN.size()) != APP_ORIGIN) {
    return false;
  }
  // "velmora://app.example/" or "velmora://app:80/" name another origin.
  const auto rest = url.substr(APP_ORIGIN.size());
  // The prefix matched, so front() is read only when something follows it.
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

NavigationDecision decideNavigation(const NavigationRequest& request) {
  if (request.target == NavigationTarget::SameView && isAppUrl(request.url)) {
    return NavigationDecision::Load;
  }
  const bool asksForAnotherView =
      request.target == NavigationTarget::NewView || request.ctrl || request.shift;
  if (request.kind == NavigationKind::LinkClick && request.mouseButton == 1 && !request.alt &&
      !request.meta && asksForAnotherView && isOpenableUrl(request.url)) {
    return NavigationDecision::OpenExternally;
  }
  return NavigationDecision::Ignore;
}

}  // namespace velmora::app
