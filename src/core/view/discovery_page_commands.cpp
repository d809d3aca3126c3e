#include <array>
#include <cstdint>
#include <string_view>

#include "core/loop/spawn_detached.hpp"
#include "core/view/discovery_page.hpp"

namespace velmora::view {
namespace {

// Longer than any range anyone types; a longer text is refused rather than stored.
constexpr std::size_t MAX_RANGE_BYTES = 256;
// A preset's range text, e.g. 192.168.100.100/32.
constexpr std::size_t MAX_CIDR_BYTES = 64;
// A row id: a device number, "/", a MAC and a channel number.
constexpr std::size_t MAX_ROW_ID_BYTES = 128;
// Sequence numbers are counted by the page and must stay exact in JavaScript.
constexpr std::int64_t MAX_SEQ = (std::int64_t{1} << 53) - 1;

constexpr std::array<std::string_view, 3> SWITCH_ACTIONS{"on", "off", "toggle"};

constexpr bridge::ArgRule rowRule() {
  return bridge::ArgRule{.name = "row", .kind = bridge::ArgKind::String, .maxBytes = MAX_ROW_ID_BYTES};
}

void answered(const bridge::CommandReply& reply) { reply(bridge::CommandAnswer{nullptr}); }

}  // namespace

void DiscoveryPage::registerCommands(bridge::CommandTable& table) {
  table.add("discovery.setRange",
            {bridge::ArgRule{.name = "value", .kind = bridge::ArgKind::String, .maxBytes = MAX_RANGE_BYTES},
             bridge::ArgRule{.name = "seq", .kind = bridge::ArgKind::Integer, .minValue = 0, .maxValue = MAX_SEQ}},
            [this](const nlohmann::json& args, bridge::CommandReply reply) {
              setRangeInput(args["value"].get<std::string>(), args["seq"].get<std::int64_t>());
              answered(reply);
            });
  table.add("discovery.usePreset",
            {bridge::ArgRule{.name = "cidr", .kind = bridge::ArgKind::String, .maxBytes = MAX_CIDR_BYTES}},
            [this](const nlohmann::json& args, bridge::CommandReply reply) {
              usePreset(args["cidr"].get<std::string>());
              answered(reply);
            });
  // The scan runs on its own; the command answers at once and the states show its course.
  table.add("discovery.scan", {}, [this](const nlohmann::json&, bridge::CommandReply reply) {
    loop::spawnDetached(m_executor, scan());
    answered(reply);
  });
  table.add("discovery.switch",
            {rowRule(), bridge::ArgRule{.name = "action",
                                .kind = bridge::ArgKind::String,
                                .maxBytes = 8,
                                .oneOf = SWITCH_ACTIONS}},
            [this](const nlohmann::json& args, bridge::CommandReply reply) {
              if (const auto action =
                      device::parseSwitchAction(args["action"].get<std::string>())) {
                switchChannel(args["row"].get<std::string>(), *action);
              }
              answered(reply);
            });
  table.add("discovery.retry", {rowRule()}, [this](const nlohmann::json& args, bridge::CommandReply reply) {
    retry(args["row"].get<std::string>());
    answered(reply);
  });
  table.add("discovery.add", {rowRule()},
            [this](const nlohmann::json& args, bridge::CommandReply reply) {
              addToProject(args["row"].get<std::string>());
              answered(reply);
            });
}

}  // namespace velmora::view
