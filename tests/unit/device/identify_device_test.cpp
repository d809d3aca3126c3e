/*
 * Checks how the JSON in which a device describes itself becomes a DiscoveredDevice, and how a MAC
 * is brought to one form. The tables run each reply through identifyDevice with the same ip and
 * compare the whole device, or expect nullopt. The presence of gen picks the members that are
 * read: type, auth and fw without it; model, name, auth_en and ver with it.
 */
#include "core/device/identify_device.hpp"

#include <gtest/gtest.h>

#include "core/device/mac_address.hpp"

namespace velmora::device {
namespace {

constexpr const char* IP = "192.168.1.20";

// Builds an expected device. The values are given by position, so their order must follow the
// members of DiscoveredDevice.
DiscoveredDevice device(double generation, std::string model, std::string mac,
                        std::optional<std::string> name, bool authEnabled,
                        std::optional<std::string> firmware) {
  return DiscoveredDevice{
      IP,          generation,         std::move(model), std::move(mac), std::move(name),
      authEnabled, std::move(firmware)};
}

TEST(IdentifyDevice, ReadsBothReplyLayouts) {
  struct Case {
    const char* reply;
    DiscoveredDevice expected;
  };
  // Without gen the generation becomes 1 and a name in the reply is not taken over, as with
  // Kitchen. A missing auth or auth_en reads as false. The MAC is normalized on the way:
  // 30-c6-f7-00-00-02 becomes 30C6F7000002.
  const Case cases[] = {
      {R"({"type":"SHSW-1","mac":"a4:cf:12:34:56:78","auth":true,"fw":"20230913-112003"})",
       device(1, "SHSW-1", "A4CF12345678", std::nullopt, true, "20230913-112003")},
      {R"({"type":"SHSW-25","mac":"A4CF12345678","name":"Kitchen","auth":false})",
       device(1, "SHSW-25", "A4CF12345678", std::nullopt, false, std::nullopt)},
      {R"({"gen":2,"model":"SNSW-001X16EU","mac":"30C6F7000001","name":"Hall",
           "auth_en":false,"ver":"1.0.3"})",
       device(2, "SNSW-001X16EU", "30C6F7000001", "Hall", false, "1.0.3")},
      {R"({"gen":3,"model":"S3SW","mac":"30-c6-f7-00-00-02","auth_en":true})",
       device(3, "S3SW", "30C6F7000002", std::nullopt, true, std::nullopt)},
      // Any number is a generation, a fraction or 1 included; gen 1 keeps the later layout.
      {R"({"gen":2.5,"model":"X","mac":"01"})",
       device(2.5, "X", "01", std::nullopt, false, std::nullopt)},
      {R"({"gen":1,"model":"X","mac":"01","type":"T","name":"N"})",
       device(1, "X", "01", "N", false, std::nullopt)},
      {R"({"gen":0,"model":"X","mac":"01"})",
       device(0, "X", "01", std::nullopt, false, std::nullopt)},
      // Optional members that are empty or of another type count as absent.
      {R"({"type":"T","mac":"01","auth":"true","fw":""})",
       device(1, "T", "01", std::nullopt, false, std::nullopt)},
      {R"({"type":"T","mac":"01","auth":1,"fw":5})",
       device(1, "T", "01", std::nullopt, false, std::nullopt)},
      {R"({"gen":2,"model":"M","mac":"01","name":"","auth_en":"true","ver":""})",
       device(2, "M", "01", std::nullopt, false, std::nullopt)},
      {R"({"gen":2,"model":"M","mac":"01","name":7,"auth_en":1,"ver":null,"auth":true})",
       device(2, "M", "01", std::nullopt, false, std::nullopt)},
      // A MAC without any hexadecimal digit still names the device, unchanged.
      {R"({"type":"T","mac":"--:--"})", device(1, "T", "--:--", std::nullopt, false, std::nullopt)},
  };
  for (const auto& [reply, expected] : cases) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(identifyDevice(IP, nlohmann::json::parse(reply)), expected);
  }
}

TEST(IdentifyDevice, RefusesRepliesItCannotUse) {
  // Unlike the optional members, a mac or model that is missing, empty or not a string refuses the
  // whole reply. A gen of null, "2" or true is refused even with a mac and a model beside it, and
  // with gen 2 a type does not stand in for the model.
  const char* const cases[] = {
      "null",
      "[]",
      R"([{"type":"T","mac":"01"}])",
      R"("shelly")",
      "42",
      "true",
      "{}",
      R"({"type":"T"})",
      R"({"type":"T","mac":""})",
      R"({"type":"T","mac":1122})",
      R"({"type":"T","mac":null})",
      R"({"mac":"01","model":"M"})",
      R"({"mac":"01","type":""})",
      R"({"mac":"01","type":["T"]})",
      R"({"gen":null,"mac":"01","model":"M"})",
      R"({"gen":"2","mac":"01","model":"M"})",
      R"({"gen":true,"mac":"01","model":"M"})",
      R"({"gen":2,"mac":"01","type":"T"})",
      R"({"gen":2,"mac":"01","model":""})",
  };
  for (const char* reply : cases) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(identifyDevice(IP, nlohmann::json::parse(reply)), std::nullopt);
  }
}

TEST(NormalizeMac, KeepsOnlyHexDigitsInUpperCase) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // As soon as the text holds one hexadecimal digit, everything else is dropped: " 0a.1B-zz:9g "
  // keeps 0, a, 1, B and 9 and gives 0A1B9, with no demand for twelve digits. Text without such a
  // digit comes back as it was, so ---- does not turn into an empty string.
  const Case cases[] = {
      {"00:11:22:aa:bb:cc", "001122AABBCC"},
      {"00-11-22-AA-BB-CC", "001122AABBCC"},
      {"001122AABBCC", "001122AABBCC"},
      {" 0a.1B-zz:9g ", "0A1B9"},
      {"----", "----"},
      {"", ""},
      {"ghij \xC3\xA9", "ghij \xC3\xA9"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(normalizeMac(text), expected);
  }
}

}  // namespace
}  // namespace velmora::device
