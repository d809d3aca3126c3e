/*
 * Checks which addresses may be handed to the system and what happens when the web view wants to
 * go somewhere. The first test judges the address text alone. The second adds how the request came
 * about: the app's own origin loads in place, an openable address goes out when the user asked for
 * it with a new view or a modifier key, and the rest is ignored.
 */
#include "core/app/external_url.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velmora::app {
namespace {

TEST(ExternalUrl, OpensOnlyWebMailAndPhoneAddresses) {
  struct Case {
    std::string url;
    bool openable;
  };
  const Case cases[] = {
      {"https://velmora.orbanet.eu/", true},
      {"HTTP://example.org/a?b=c#d", true},
      {"mailto:help@example.org", true},
      {"tel:+385123456", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"velmora://app/index.html", false},
      {"ftp://example.org/", false},
      {"/relative/path", false},
      {"https:/one-slash", false},
      {"https:///no-host", false},
      {"http:", false},
      {"mailto:", false},
      {"https://exa mple.org/", false},
      {"https://example.org/\n", false},
      {"1http://example.org/", false},
      {"", false},
      {"https://" + std::string(MAX_EXTERNAL_URL_BYTES, 'a'), false},
  };
  for (const auto& c : cases) {
    // Cut to 60 characters so that the over-long row does not flood the failure output.
    SCOPED_TRACE(c.url.substr(0, 60));
    EXPECT_EQ(isOpenableUrl(c.url), c.openable);
  }
}

}  // namespace
}  // namespace velmora::app

#include "core/app/navigation_decision.hpp"

namespace velmora::app {
namespace {

TEST(NavigationDecision, NeverLeavesTheOriginAndSendsAskedForLinksOut) {
  using enum NavigationDecision;
  const auto click = [](std::string_view url) {
    return NavigationRequest{.url = url, .kind = NavigationKind::LinkClick, .mouseButton = 1};
  };
  struct Case {
    std::string_view name;
    NavigationRequest request;
    NavigationDecision expected;
  };
  auto newView = click("https://velmora.orbanet.eu/");
  newView.target = NavigationTarget::NewView;
  auto ctrl = click("https://velmora.orbanet.eu/");
  ctrl.ctrl = true;
  auto shiftMail = click("mailto:a@example.org");
  shiftMail.shift = true;
  // This and the next two copy the ctrl click, which opens externally, so the one added key or
  // changed button alone explains the Ignore.
  auto ctrlAlt = ctrl;
  ctrlAlt.alt = true;
  auto ctrlMeta = ctrl;
  ctrlMeta.meta = true;
  auto middle = ctrl;
  middle.mouseButton = 2;
  auto ctrlFile = click("file:///etc/passwd");
  ctrlFile.ctrl = true;
  auto appInNewView = click("velmora://app/index.html");
  appInNewView.target = NavigationTarget::NewView;
  auto scriptNewView =
      NavigationRequest{.url = "https://example.org/", .target = NavigationTarget::NewView};
  const Case cases[] = {
      {"start page", {.url = "velmora://app/index.html"}, Load},
      {"origin root", {.url = "velmora://app/"}, Load},
      {"look-alike host", {.url = "velmora://app.evil/"}, Ignore},
      {"look-alike port", {.url = "velmora://app:1/"}, Ignore},
      {"plain click leaving the origin", click("https://velmora.orbanet.eu/"), Ignore},
      {"target _blank", newView, OpenExternally},
      {"ctrl click", ctrl, OpenExternally},
      {"shift click on mailto", shiftMail, OpenExternally},
      {"ctrl and alt", ctrlAlt, Ignore},
      {"ctrl and meta", ctrlMeta, Ignore},
      {"middle button", middle, Ignore},
      {"ctrl click on a file address", ctrlFile, Ignore},
      {"own page in a new view", appInNewView, Ignore},
      {"window.open without a click", scriptNewView, Ignore},
      {"redirect elsewhere", {.url = "http://192.168.1.10/"}, Ignore},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decideNavigation(c.request), c.expected);
  }
}

}  // namespace
}  // namespace velmora::app
