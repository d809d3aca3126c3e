/*
 * Checks the addresses built for device requests and the readers that turn text back into actions
 * and addresses. deviceAt supplies a device from an ip and a generation, textOf flattens an
 * optional address to text, and tables pair inputs with the exact text expected. A refusal is
 * expected as an empty optional, whether the cause is a bad ip, a channel below zero or a number
 * out of range.
 */
#include "core/device/device_urls.hpp"

#include <gtest/gtest.h>

namespace velmora::device {
namespace {

// The address as text, to compare with what a reader expects.
std::optional<std::string> textOf(const std::optional<DeviceUrl>& url) {
  return url ? std::optional(url->text()) : std::nullopt;
}

DiscoveredDevice deviceAt(std::string ip, double generation) {
  DiscoveredDevice device;
  device.ip = std::move(ip);
  device.generation = generation;
  device.model = "M";
  device.mac = "001122AABBCC";
  return device;
}

TEST(DeviceUrls, StatusForEachGeneration) {
  EXPECT_EQ(textOf(statusUrl(deviceAt("192.168.1.5", 1))), "http://192.168.1.5/status");
  EXPECT_EQ(textOf(statusUrl(deviceAt("192.168.1.5", 2))), "http://192.168.1.5/rpc/Shelly.GetStatus");
  // 2.5 and 0 both take the /rpc form: among the values tried here, 1 alone selects /status.
  EXPECT_EQ(textOf(statusUrl(deviceAt("10.0.0.1", 2.5))), "http://10.0.0.1/rpc/Shelly.GetStatus");
  EXPECT_EQ(textOf(statusUrl(deviceAt("10.0.0.1", 0))), "http://10.0.0.1/rpc/Shelly.GetStatus");
}

TEST(DeviceUrls, SwitchForEachGenerationAndAction) {
  struct Case {
    double generation;
    int channel;
    SwitchAction action;
    const char* expected;
  };
  const Case cases[] = {
      {1, 0, SwitchAction::On, "http://192.168.1.5/relay/0?turn=on"},
      {1, 1, SwitchAction::Off, "http://192.168.1.5/relay/1?turn=off"},
      {1, 0, SwitchAction::Toggle, "http://192.168.1.5/relay/0?turn=toggle"},
      {2, 12, SwitchAction::On, "http://192.168.1.5/rpc/Switch.Set?id=12&on=true"},
      {2, 2, SwitchAction::Off, "http://192.168.1.5/rpc/Switch.Set?id=2&on=false"},
      {3, 0, SwitchAction::Toggle, "http://192.168.1.5/rpc/Switch.Toggle?id=0"},
  };
  for (const auto& [generation, channel, action, expected] : cases) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(textOf(switchUrl(deviceAt("192.168.1.5", generation), channel, action)), expected);
  }
  // A negative channel gives no address at all, rather than a request with id=-1.
  EXPECT_EQ(textOf(switchUrl(deviceAt("192.168.1.5", 2), -1, SwitchAction::On)), std::nullopt);
}

TEST(DeviceUrls, CoverAndLightCommandsForEachGeneration) {
  struct Case {
    double generation;
    ChannelCommand command;
    std::optional<std::string> expected;
  };
  // The last number of a CoverCommand shows up for GoTo alone: 35 gives roller_pos=35, while the 0
  // of Open, Close and Stop appears nowhere. On generation 2 a Toggle with a brightness turns into
  // Light.Set, so 55 gives on=true&brightness=55, whereas a plain Toggle calls Light.Toggle. The
  // range check also covers a brightness that would be dropped: Off with 70 is sent without it,
  // Off with -5 is refused.
  const Case cases[] = {
      {1, CoverCommand{0, CoverAction::Open, 0}, "/roller/0?go=open"},
      {1, CoverCommand{1, CoverAction::Close, 0}, "/roller/1?go=close"},
      {1, CoverCommand{0, CoverAction::Stop, 0}, "/roller/0?go=stop"},
      {1, CoverCommand{0, CoverAction::GoTo, 35}, "/roller/0?go=to_pos&roller_pos=35"},
      {2, CoverCommand{0, CoverAction::Open, 0}, "/rpc/Cover.Open?id=0"},
      {2, CoverCommand{2, CoverAction::Close, 0}, "/rpc/Cover.Close?id=2"},
      {2, CoverCommand{0, CoverAction::Stop, 0}, "/rpc/Cover.Stop?id=0"},
      {2, CoverCommand{1, CoverAction::GoTo, 100}, "/rpc/Cover.GoToPosition?id=1&pos=100"},
      {1, LightCommand{3, SwitchAction::On, std::nullopt}, "/light/3?turn=on"},
      {1, LightCommand{0, SwitchAction::Toggle, std::nullopt}, "/light/0?turn=toggle"},
      {1, LightCommand{0, SwitchAction::On, 0}, "/light/0?turn=on&brightness=0"},
      // Off with a brightness would change what the light comes back with: it is not sent.
      {1, LightCommand{0, SwitchAction::Off, 40}, "/light/0?turn=off"},
      {2, LightCommand{0, SwitchAction::On, std::nullopt}, "/rpc/Light.Set?id=0&on=true"},
      {2, LightCommand{1, SwitchAction::Off, 70}, "/rpc/Light.Set?id=1&on=false"},
      {2, LightCommand{0, SwitchAction::Toggle, std::nullopt}, "/rpc/Light.Toggle?id=0"},
      {2, LightCommand{0, SwitchAction::Toggle, 55}, "/rpc/Light.Set?id=0&on=true&brightness=55"},
      {2, LightCommand{0, SwitchAction::On, 100}, "/rpc/Light.Set?id=0&on=true&brightness=100"},
      {2, SwitchCommand{4, SwitchAction::Toggle}, "/rpc/Switch.Toggle?id=4"},
      // Numbers out of range never reach a device.
      {1, CoverCommand{0, CoverAction::GoTo, 101}, std::nullopt},
      {2, CoverCommand{0, CoverAction::GoTo, -1}, std::nullopt},
      {2, CoverCommand{-1, CoverAction::Open, 0}, std::nullopt},
      {1, LightCommand{0, SwitchAction::On, 101}, std::nullopt},
      {2, LightCommand{0, SwitchAction::Off, -5}, std::nullopt},
      {2, LightCommand{-2, SwitchAction::On, std::nullopt}, std::nullopt},
  };
  for (const auto& [generation, command, expected] : cases) {
    const auto url = commandUrl(deviceAt("10.1.2.3", generation), command);
    SCOPED_TRACE(expected.value_or("none"));
    // Just the target is compared, which is why the table names no host. A refused command has no
    // url and must match a nullopt in its case.
    EXPECT_EQ(url ? std::optional(url->target) : std::nullopt, expected);
  }
}

TEST(CoverAction, ReadsOnlyTheThreeNamesAUserGives) {
  EXPECT_EQ(parseCoverAction("open"), CoverAction::Open);
  EXPECT_EQ(parseCoverAction("close"), CoverAction::Close);
  EXPECT_EQ(parseCoverAction("stop"), CoverAction::Stop);
  // Matching is exact, so a capital letter or a trailing space is enough to refuse. goTo is
  // refused too, although CoverAction has a GoTo.
  for (const char* text : {"goTo", "Open", "", "to_pos", "open "}) {
    EXPECT_EQ(parseCoverAction(text), std::nullopt) << text;
  }
}

TEST(DeviceUrls, ReadsOnlyPlainHttpToADottedIpv4Address) {
  // The first part of the dotted form is the highest byte: 0a is 10, 00 is 0, 01 is 1 and 63 is
  // 99.
  EXPECT_EQ(parseDeviceUrl("http://10.0.1.99/rpc/Shelly.GetStatus"),
            (DeviceUrl{0x0a000163, "/rpc/Shelly.GetStatus"}));
  EXPECT_EQ(parseDeviceUrl("http://10.0.1.99"), std::nullopt);
  EXPECT_EQ(parseDeviceUrl("https://10.0.1.99/status"), std::nullopt);
}

TEST(DeviceUrls, RebuildsTheAddressFromItsDottedForm) {
  // Parts with leading zeros are read as decimal, so 010 means 10 and not the octal 8, and the
  // zeros are gone from the result.
  EXPECT_EQ(textOf(statusUrl(deviceAt("010.000.001.099", 1))), "http://10.0.1.99/status");
}

TEST(DeviceUrls, RefusesEveryIpThatIsNotADottedIpv4Address) {
  const char* const cases[] = {
      "",
      "example.com",
      "localhost",
      "192.168.1.5/relay/0?turn=on&x=",
      "192.168.1.5:8080",
      "192.168.1.5#",
      "192.168.1.5?",
      " 192.168.1.5",
      "192.168.1.5 ",
      "192.168.1",
      "192.168.1.256",
      "3232235781",
      "0x7f.0.0.1",
      "user@192.168.1.5",
      "[::1]",
      "192.168.1.5\r\nHost: evil",
      "１92.168.1.5",
  };
  for (const char* ip : cases) {
    SCOPED_TRACE(ip);
    EXPECT_EQ(textOf(statusUrl(deviceAt(ip, 1))), std::nullopt);
    EXPECT_EQ(textOf(switchUrl(deviceAt(ip, 2), 0, SwitchAction::On)), std::nullopt);
  }
}

TEST(SwitchAction, ReadsOnlyTheThreeActionTexts) {
  for (const auto action : {SwitchAction::On, SwitchAction::Off, SwitchAction::Toggle}) {
    // A round trip: the text of an action must read back as that same action, so the two functions
    // have to change together.
    EXPECT_EQ(parseSwitchAction(switchActionText(action)), action);
  }
  for (const char* text : {"", "ON", "true", "toggle ", "of"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parseSwitchAction(text), std::nullopt);
  }
}

}  // namespace
}  // namespace velmora::device
