/*
 * Tests rangePresets, which turns local networks into the ranges offered for a scan. Each preset
 * holds a label, the range text and, when the range can't be scanned, a translated reason. The
 * translator is passed in as a function, so the tests use small fakes and see which keys are
 * looked up. Order and duplicates of the input carry over to the output.
 */
#include "core/net/range_preset.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::net {
namespace {

// Writes the key and every parameter, so that a test sees exactly what was looked up.
std::string fakeTranslate(i18n::MessageKey key, const i18n::MessageParams& params) {
  // A key looked up without parameters comes back bare, so the plain reasons expected below also
  // show that no parameters were passed.
  std::string text(key.name());
  for (const auto& [name, value] : params) text += "|" + name + "=" + value;
  return text;
}

TEST(RangePresets, BuildsOnePresetPerNetworkInOrder) {
  const std::vector<LocalNetwork> networks = {
      {"Ethernet", "192.168.1.23", "255.255.255.0", 24},
      {"WLAN", "10.0.0.5", "255.0.0.0", 8},
      {"ppp0", "10.64.0.9", "255.255.255.255", 32},
      {"Ethernet 2", "192.168.1.40", "255.255.255.0", 24},
      {"vpn", "8.8.8.8", "255.255.255.0", 24},
      {"LAN-Verbindung \u00fc", "100.64.3.4", "255.255.252.0", 22},
      {"wide", "172.16.5.5", "255.255.248.0", 21},
  };
  const std::vector<RangePreset> expected = {
      {"Ethernet \u2014 192.168.1.0/24", "192.168.1.0/24", std::nullopt},
      {"WLAN \u2014 10.0.0.0/8", "10.0.0.0/8", "scan.reasonTooLarge"},
      {"ppp0 \u2014 10.64.0.9/32", "10.64.0.9/32", "scan.reasonNoHosts"},
      // Two interfaces on one network are not merged.
      {"Ethernet 2 \u2014 192.168.1.0/24", "192.168.1.0/24", std::nullopt},
      // Only the host count disables a preset; the range check refuses public ones later.
      {"vpn \u2014 8.8.8.0/24", "8.8.8.0/24", std::nullopt},
      {"LAN-Verbindung \u00fc \u2014 100.64.0.0/22", "100.64.0.0/22", std::nullopt},
      {"wide \u2014 172.16.0.0/21", "172.16.0.0/21", "scan.reasonTooLarge"},
  };
  EXPECT_EQ(rangePresets(networks, fakeTranslate), expected);
}

TEST(RangePresets, UsesTheCurrentLanguageAndKeepsBadAddressesAsTheyAre) {
  const i18n::Translate german = [](i18n::MessageKey key, const i18n::MessageParams&) {
    // A lookup of another key would show up as "?" in the result.
    return key == i18n::MessageKey("scan.reasonNoHosts") ? std::string("keine Geräteadressen")
                                                         : std::string("?");
  };
  // "10.0.0" has only three parts, so no host bits can be cleared and the text is kept with its
  // prefix appended.
  const std::vector<LocalNetwork> networks = {
      {"tun0", "10.0.0.1", "255.255.255.254", 31},
      {"odd", "10.0.0", "", 24},
  };
  const std::vector<RangePreset> expected = {
      {"tun0 \u2014 10.0.0.0/31", "10.0.0.0/31", "keine Geräteadressen"},
      {"odd \u2014 10.0.0/24", "10.0.0/24", std::nullopt},
  };
  EXPECT_EQ(rangePresets(networks, german), expected);
}

TEST(RangePresets, EmptyForNoNetworks) { EXPECT_TRUE(rangePresets({}, fakeTranslate).empty()); }

}  // namespace
}  // namespace velmora::net
