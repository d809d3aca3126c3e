/*
 * Binds the discovery page's command names to its methods. Each handler written here reads its
 * JSON arguments, calls the page and replies with a null answer, whether or not the call changed
 * anything; results reach the user through the view state instead. The handlers capture the page
 * by bare pointer, so the table must not run them once the page is gone.
 */
#include <cstdint>
#include <string_view>

#include "core/loop/spawn_detached.hpp"
#include "core/view/discovery/discovery_page.hpp"
#include "core/view/page_command_rules.hpp"

namespace velmora::view {
namespace {

// A preset's range text, e.g. 192.168.100.100/32.
constexpr std::size_t MAX_CIDR_BYTES = 64;
// A row id: a device number, "/", a MAC and a channel number.
constexpr std::size_t MAX_DISCOVERY_ROW_ID_BYTES = 128;

constexpr bridge::ArgRule DISCOVERY_ROW_RULE = rowRule(MAX_DISCOVERY_ROW_ID_BYTES);

}  // namespace

void DiscoveryPage::registerCommands(bridge::CommandTable& table) {
  table.add("discovery.setRange",
            {valueRule(), seqRule()},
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
    // Calling scan() only creates the coroutine; nothing in it runs until it is spawned on the
    // page's executor.
    loop::spawnDetached(m_executor, scan());
    answered(reply);
  });
  table.add("discovery.switch",
            {DISCOVERY_ROW_RULE, switchActionRule()},
            [this](const nlohmann::json& args, bridge::CommandReply reply) {
              // A name that does not parse switches nothing, yet the caller still gets its answer.
              if (const auto action =
                      device::parseSwitchAction(args["action"].get<std::string>())) {
                switchChannel(args["row"].get<std::string>(), *action);
              }
              answered(reply);
            });
  table.add("discovery.retry", {DISCOVERY_ROW_RULE}, [this](const nlohmann::json& args, bridge::CommandReply reply) {
    retry(args["row"].get<std::string>());
    answered(reply);
  });
  table.add("discovery.add", {DISCOVERY_ROW_RULE},
            [this](const nlohmann::json& args, bridge::CommandReply reply) {
              addToProject(args["row"].get<std::string>());
              answered(reply);
            });
  // The row actions add their own commands under the prefix given here. They get this page's row
  // rule, because the permitted id length differs from page to page.
  m_rowActions.registerChannelCommands(table, "discovery", DISCOVERY_ROW_RULE);
  m_rowActions.registerSignInCommands(table, "discovery", DISCOVERY_ROW_RULE);
}

}  // namespace velmora::view
