/*
 * Turns a parsed reply into a DiscoveredDevice, or none when it does not describe one.
 * identifyDevice requires an object with a mac, then lets the gen member choose between two
 * layouts that name their members differently. A missing, empty or non-string mac or model rejects
 * the reply, while the optional texts merely stay absent.
 */
#include "core/device/identify_device.hpp"

#include <string>

#include "core/device/mac_address.hpp"

namespace velmora::device {

namespace {

// The member's text when it is a non-empty JSON string; every other case counts as absent.
std::optional<std::string> nonEmptyText(const nlohmann::json& object, std::string_view key) {
  const auto member = object.find(key);
  if (member == object.end() || !member->is_string()) return std::nullopt;
  // get_ref throws on a value of another type, so the string check must come before it.
  const auto& text = member->get_ref<const std::string&>();
  if (text.empty()) return std::nullopt;
  return text;
}

// Only the JSON literal true counts: "true" as text or 1 do not ask for a password.
bool isLiteralTrue(const nlohmann::json& object, std::string_view key) {
  const auto member = object.find(key);
  // The order matters: get<bool> throws for a value that is not a boolean.
  return member != object.end() && member->is_boolean() && member->get<bool>();
}

std::optional<DiscoveredDevice> identifyFirstGeneration(std::string_view ip,
                                                        const nlohmann::json& reply,
                                                        const std::string& mac) {
  auto model = nonEmptyText(reply, "type");
  if (!model) return std::nullopt;
  return DiscoveredDevice{
      .ip = std::string(ip),
      .generation = 1,
      .model = std::move(*model),
      .mac = normalizeMac(mac),
      .name = std::nullopt,
      .authEnabled = isLiteralTrue(reply, "auth"),
      .firmware = nonEmptyText(reply, "fw"),
  };
}

std::optional<DiscoveredDevice> identifyLaterGeneration(std::string_view ip,
                                                        const nlohmann::json& reply,
                                                        const nlohmann::json& gen,
                                                        const std::string& mac) {
  auto model = nonEmptyText(reply, "model");
  // A gen given as text, such as "2", rejects the reply; there is no falling back to the first
  // layout.
  if (!gen.is_number() || !model) return std::nullopt;
  return DiscoveredDevice{
      .ip = std::string(ip),
      .generation = gen.get<double>(),
      .model = std::move(*model),
      .mac = normalizeMac(mac),
      .name = nonEmptyText(reply, "name"),
      .authEnabled = isLiteralTrue(reply, "auth_en"),
      .firmware = nonEmptyText(reply, "ver"),
  };
}

}  // namespace

std::optional<DiscoveredDevice> identifyDevice(std::string_view ip, const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto mac = nonEmptyText(reply, "mac");
  if (!mac) return std::nullopt;
  // The mere presence of "gen", whatever its value, selects the later layout.
  const auto gen = reply.find("gen");
  // A reply with "gen": null therefore goes to the later layout and is refused there, even if it
  // has a type member.
  if (gen == reply.end()) return identifyFirstGeneration(ip, reply, *mac);
  return identifyLaterGeneration(ip, reply, *gen, *mac);
}

}  // namespace velmora::device
