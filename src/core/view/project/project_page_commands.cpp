#include <array>
#include <cstdint>
#include <string_view>

#include "core/project/long_ids.hpp"
#include "core/view/page_command_rules.hpp"
#include "core/view/project/project_page.hpp"

namespace velmora::view {
namespace {

using nlohmann::json;

// Every id the loader keeps: ids made by the program are about twenty characters, and the loader
// gives longer ones of a hand-edited file new ids.
constexpr std::size_t MAX_ID_BYTES = project::MAX_STORED_ID_BYTES;
// A row id: an occurrence number, "/", a MAC the loader kept (at most as long as an id), ":" and
// a channel number.
constexpr std::size_t MAX_ROW_ID_BYTES = 2 * project::MAX_STORED_ID_BYTES;
constexpr std::array<std::string_view, 3> GROUP_MODES{"room", "category", "none"};

constexpr bridge::ArgRule idRule() {
  return bridge::ArgRule{.name = "id", .kind = bridge::ArgKind::String, .maxBytes = MAX_ID_BYTES};
}
constexpr bridge::ArgRule ROW_RULE = rowRule(MAX_ROW_ID_BYTES);
// When the click that sent a removal happened, on the page's clock (its event's time stamp, in
// whole milliseconds). The page always sends it; a caller without input events may leave it out.
constexpr bridge::ArgRule CLICK_TIME_RULE{.name = "at",
                                          .kind = bridge::ArgKind::Integer,
                                          .minValue = 0,
                                          .maxValue = (std::int64_t{1} << 53) - 1,
                                          .optional = true};

std::string valueOf(const json& args) { return args["value"].get<std::string>(); }
std::int64_t seqOf(const json& args) { return args["seq"].get<std::int64_t>(); }
std::string textOf(const json& args, const char* name) { return args[name].get<std::string>(); }
std::optional<PageTime> clickTimeOf(const json& args) {
  return args.contains("at") ? std::optional(args["at"].get<PageTime>()) : std::nullopt;
}

// The choice "" of a room or category select stands for none.
std::optional<std::string> chosenId(const json& args) {
  auto id = textOf(args, "id");
  return id.empty() ? std::nullopt : std::optional<std::string>(std::move(id));
}

}  // namespace

void ProjectPage::registerCommands(bridge::CommandTable& table) {
  // Adds a command whose handler needs nothing but the arguments and answers null.
  const auto add = [&table](std::string name, std::vector<bridge::ArgRule> rules,
                            std::function<void(const json&)> run) {
    table.add(std::move(name), std::move(rules),
              [run = std::move(run)](const json& args, bridge::CommandReply reply) {
                run(args);
                answered(reply);
              });
  };

  add("project.select", {idRule()}, [this](const json& a) { selectProject(textOf(a, "id")); });
  add("project.showRows",
      {{.name = "first", .kind = bridge::ArgKind::Integer, .minValue = 0, .maxValue = MAX_SEQ},
       {.name = "count",
        .kind = bridge::ArgKind::Integer,
        .minValue = 0,
        .maxValue = static_cast<std::int64_t>(MAX_WINDOW_ROWS)},
       {.name = "focused", .kind = bridge::ArgKind::String, .maxBytes = MAX_ROW_ID_BYTES}},
      [this](const json& a) {
        showRows({.first = a["first"].get<std::size_t>(),
                  .count = a["count"].get<std::size_t>(),
                  .focusedRow = textOf(a, "focused")});
      });
  add("project.setNewName", {valueRule(), seqRule()},
      [this](const json& a) { setNewProjectName(valueOf(a), seqOf(a)); });
  // Commands that use a field's text carry it, so they act on exactly what the user saw.
  add("project.create", {valueRule(), seqRule()}, [this](const json& a) {
    setNewProjectName(valueOf(a), seqOf(a));
    createProject();
  });
  add("project.setRename", {valueRule(), seqRule()},
      [this](const json& a) { setRenameText(valueOf(a), seqOf(a)); });
  add("project.rename", {valueRule(), seqRule()},
      [this](const json& a) { renameProject(valueOf(a), seqOf(a)); });
  add("project.delete", {idRule(), CLICK_TIME_RULE},
      [this](const json& a) { requestDelete(textOf(a, "id"), clickTimeOf(a)); });

  add("project.setRoomName", {valueRule(), seqRule()},
      [this](const json& a) { setNewRoomName(valueOf(a), seqOf(a)); });
  add("project.addRoom", {valueRule(), seqRule()}, [this](const json& a) {
    setNewRoomName(valueOf(a), seqOf(a));
    addRoom();
  });
  add("project.removeRoom", {idRule(), CLICK_TIME_RULE},
      [this](const json& a) { removeRoom(textOf(a, "id"), clickTimeOf(a)); });
  add("project.setCategoryName", {valueRule(), seqRule()},
      [this](const json& a) { setNewCategoryName(valueOf(a), seqOf(a)); });
  add("project.addCategory", {valueRule(), seqRule()}, [this](const json& a) {
    setNewCategoryName(valueOf(a), seqOf(a));
    addCategory();
  });
  add("project.removeCategory", {idRule(), CLICK_TIME_RULE},
      [this](const json& a) { removeCategory(textOf(a, "id"), clickTimeOf(a)); });

  add("project.setGroupMode",
      {bridge::ArgRule{.name = "mode", .kind = bridge::ArgKind::String, .maxBytes = 16, .oneOf = GROUP_MODES}},
      [this](const json& a) {
        if (const auto mode = project::parseGroupMode(textOf(a, "mode"))) {
          setGroupMode(*mode);
        }
      });
  add("project.refreshAll", {}, [this](const json&) { refreshAll(); });
  add("project.disarm", {}, [this](const json&) { disarm(); });
  add("project.undo", {}, [this](const json&) { undo(); });

  add("project.switch",
      {ROW_RULE, switchActionRule()},
      [this](const json& a) {
        if (const auto action = device::parseSwitchAction(textOf(a, "action"))) {
          switchChannel(textOf(a, "row"), *action);
        }
      });
  add("project.retry", {ROW_RULE}, [this](const json& a) { retry(textOf(a, "row")); });
  add("project.setName", {ROW_RULE, valueRule(), seqRule()},
      [this](const json& a) { setNameText(textOf(a, "row"), valueOf(a), seqOf(a)); });
  add("project.assignName", {ROW_RULE, valueRule(), seqRule()},
      [this](const json& a) { assignName(textOf(a, "row"), valueOf(a), seqOf(a)); });
  add("project.assignCategory", {ROW_RULE, idRule()}, [this](const json& a) {
    project::AssignmentChange change;
    change.categoryId = chosenId(a);
    assign(textOf(a, "row"), change);
  });
  add("project.assignRoom", {ROW_RULE, idRule()}, [this](const json& a) {
    project::AssignmentChange change;
    change.roomId = chosenId(a);
    assign(textOf(a, "row"), change);
  });
  add("project.remove", {ROW_RULE, CLICK_TIME_RULE},
      [this](const json& a) { requestRemove(textOf(a, "row"), clickTimeOf(a)); });
  m_rowActions.registerChannelCommands(table, "project", ROW_RULE);
  m_rowActions.registerSignInCommands(table, "project", ROW_RULE);
}

}  // namespace velmora::view
