/*
 * Turns the project page into one JSON object that holds both its data and its translated texts.
 * ProjectPage::state() first fills in what is there without a project, and returns at that point
 * if none is active. Otherwise it adds the rename and delete controls, the label lists and the
 * header, then walks the groups twice: once to find the row that carries each device's sign-in,
 * once to write the rows. The helpers above it each build one control and keep no state.
 */
#include <array>
#include <string_view>
#include <utility>

#include "core/text/white_space.hpp"
#include "core/view/field_limits.hpp"
#include "core/view/device_row_state.hpp"
#include "core/view/project_page.hpp"
#include "core/view/sign_in_state.hpp"

namespace velmora::view {
namespace {

using nlohmann::json;

constexpr std::string_view CHIP_REMOVE_TEXT = " \u00d7 ";

// Ties a grouping to its message key; the array below also sets the order of the buttons.
struct GroupModeButton {
  project::GroupMode mode;
  std::string_view textKey;
};

constexpr std::array<GroupModeButton, 3> GROUP_MODE_BUTTONS{{
    {project::GroupMode::Room, "group.room"},
    {project::GroupMode::Category, "group.category"},
    {project::GroupMode::None, "group.none"},
}};

// The message keys of one label list's part of the page.
struct LabelKeys {
  std::string_view label;
  std::string_view remove;
  std::string_view removeNamed;
  std::string_view placeholder;
  std::string_view inputLabel;
};

// Rooms and categories share labelGroup() and differ only in these keys, so a new text for one
// list needs its counterpart in the other.
constexpr LabelKeys ROOM_KEYS{"rooms.label", "rooms.remove", "rooms.removeNamed",
                              "rooms.addPlaceholder", "rooms.addLabel"};
constexpr LabelKeys CATEGORY_KEYS{"categories.label", "categories.remove", "categories.removeNamed",
                                  "categories.addPlaceholder", "categories.addLabel"};

// A name field with the longest text it takes and, when its text is longer, why nothing is done
// with it.
json fieldState(const TextField& field, const i18n::Translate& t) {
  // An overlong text is still sent back as it is, along with the error, so that the user can
  // shorten it. An empty error means that the text fits.
  const bool fits = fitsField(field.value, MAX_NAME_LENGTH);
  return {{"value", field.value},
          {"seq", field.seq},
          {"maxLength", MAX_NAME_LENGTH},
          {"error", fits ? std::string() : t("field.tooLong", {{"max", std::to_string(MAX_NAME_LENGTH)}})}};
}

json projectSelect(const project::ProjectService& projects, const i18n::Translate& t) {
  // json::array makes this a list, and the inner braces become its one object. The empty value
  // stands for no project and matches the empty string sent below when none is active.
  auto options = json::array({{{"value", ""}, {"label", t("project.none", {})}}});
  for (const auto& project : projects.projects()) {
    options.push_back({{"value", project->id}, {"label", project->name}});
  }
  return {{"label", t("project.label", {})},
          {"value", projects.activeProjectId().value_or(std::string())},
          {"options", std::move(options)}};
}

json labelGroup(const std::vector<project::Label>& labels, const TextField& input,
                const LabelKeys& keys, const i18n::Translate& t) {
  auto chips = json::array();
  for (const auto& label : labels) {
    chips.push_back({{"id", label.id},
                     {"name", label.name},
                     {"removeText", CHIP_REMOVE_TEXT},
                     {"removeTitle", t(keys.remove, {})},
                     {"removeLabel", t(keys.removeNamed, {{"name", label.name}})}});
  }
  return {{"label", t(keys.label, {})},
          {"chips", std::move(chips)},
          {"input",
           {{"field", fieldState(input, t)},
            {"placeholder", t(keys.placeholder, {})},
            {"label", t(keys.inputLabel, {})}}}};
}

// Builds the choice of one room or category for a row. The empty value means none, both as the
// first option and as the value sent when `chosen` is empty; the device's label goes into the
// select's own label to tell the rows apart.
json labelSelect(const std::vector<project::Label>& labels,
                 const std::optional<std::string>& chosen, std::string_view noneKey,
                 std::string_view labelKey, const std::string& rowLabel, const i18n::Translate& t) {
  auto options = json::array({{{"value", ""}, {"label", t(noneKey, {})}}});
  for (const auto& label : labels) {
    options.push_back({{"value", label.id}, {"label", label.name}});
  }
  return {{"value", chosen.value_or(std::string())},
          {"label", t(labelKey, {{"device", rowLabel}})},
          {"options", std::move(options)}};
}

}  // namespace

json ProjectPage::state() const {
  const auto t = translator();
  const auto& projects = m_services.projects;
  const auto active = projects.activeProject();

  // Every top-level key is set here, as null, an empty text or an empty list where it needs an
  // active project, so the object has the same keys in both cases.
  json state = {
      {"projectSelect", projectSelect(projects, t)},
      {"rename", nullptr},
      {"newName",
       {{"field", fieldState(m_newProjectName, t)},
        {"placeholder", t("project.newPlaceholder", {})},
        {"label", t("project.newLabel", {})}}},
      {"createButton",
       {{"text", t("project.create", {})},
        {"disabled", text::trimWhiteSpace(m_newProjectName.value).empty()}}},
      {"deleteButton", nullptr},
      {"hint", active ? std::string() : t("project.noProject", {})},
      {"labels", nullptr},
      {"header", nullptr},
      {"noDevicesHint", ""},
      {"groups", json::array()},
      {"undo", undoNoticeState(m_undo, t)},
  };
  if (!active) {
    return state;
  }

  // Compared by id, so a confirmation begun for one project doesn't show on another that has since
  // become active.
  const bool confirmingDelete = m_pendingDelete == active->id;
  state["rename"] = {{"field", fieldState(renameField(), t)}, {"label", t("project.rename", {})}};
  state["deleteButton"] = {
      {"projectId", active->id},
      {"text", t(confirmingDelete ? "project.deleteConfirm" : "project.delete", {})},
      {"confirming", confirmingDelete}};
  state["labels"] = {
      {"rooms", labelGroup(active->rooms, m_newRoomName, ROOM_KEYS, t)},
      {"categories", labelGroup(active->categories, m_newCategoryName, CATEGORY_KEYS, t)}};

  // Taken once and used for both passes below, so that the first rows found are those of the very
  // groups written out. With no groups, the mode buttons and their texts stay empty and the hint
  // takes their place.
  const auto grouped = groups();
  const bool hasRows = !grouped.empty();
  auto modes = json::array();
  if (hasRows) {
    for (const auto& button : GROUP_MODE_BUTTONS) {
      modes.push_back({{"mode", project::groupModeText(button.mode)},
                       {"text", t(button.textKey, {})},
                       {"active", button.mode == m_groupMode}});
    }
  }
  state["header"] = {
      {"title", t("project.devices", {{"count", std::to_string(active->devices.size())}})},
      {"groupLabel", hasRows ? t("group.by", {}) : std::string()},
      {"groupModes", std::move(modes)},
      {"refreshText", hasRows ? t("project.refresh", {}) : std::string()}};
  state["noDevicesHint"] = hasRows ? std::string() : t("project.noDevices", {});

  // The sign-in part goes into the first row of each device that is shown, in the order of the
  // groups: the device's first channel may sit in a later group than another of its channels.
  std::map<std::string, std::string, std::less<>> firstRowOfDevice;
  for (const auto& group : grouped) {
    for (const auto& entry : group.items) {
      // try_emplace keeps the entry already there, so the first row in the order shown wins. If
      // the first group holds "1/b" and the next "1/a" of the same MAC, "1/b" gets the sign-in.
      // The map goes by MAC, so a MAC saved twice has one sign-in as well.
      firstRowOfDevice.try_emplace(entry.row.device.mac, entry.id);
    }
  }

  auto groupStates = json::array();
  for (const auto& group : grouped) {
    auto rowStates = json::array();
    for (const auto& entry : group.items) {
      const auto& row = entry.row;
      // Goes by MAC, so all rows of the device show the confirmation together, not just the one
      // clicked.
      const bool confirmingRemove = m_pendingRemove == row.device.mac;
      // Gives the two selects below something to read for a row that has no assignment.
      const auto assignment = row.assignment.value_or(project::emptyAssignment());
      auto rowState = deviceRowState(row, entry.id, t);
      // The lookup finds an entry for each row, since the pass above went over the same rows. The
      // other rows of a device get an explicit null instead of a missing key.
      rowState["signIn"] = firstRowOfDevice[row.device.mac] == entry.id
                               ? signInState(row, m_services.signIn, t)
                               : json(nullptr);
      rowState["editor"] = {
          {"name",
           {{"field", fieldState(nameField(entry), t)},
            {"placeholder", t("assignment.namePlaceholder", {})},
            {"label", t("assignment.nameLabel", {{"device", row.label}})}}},
          {"category", labelSelect(active->categories, assignment.categoryId, "assignment.category",
                                   "assignment.categoryLabel", row.label, t)},
          {"room", labelSelect(active->rooms, assignment.roomId, "assignment.room",
                               "assignment.roomLabel", row.label, t)},
          {"remove",
           {{"text", t(confirmingRemove ? "project.deleteConfirm" : "device.remove", {})},
            {"title", t("device.remove", {})},
            {"confirming", confirmingRemove}}}};
      rowStates.push_back(std::move(rowState));
    }
    groupStates.push_back(
        {{"key", group.key}, {"title", group.title}, {"rows", std::move(rowStates)}});
  }
  state["groups"] = std::move(groupStates);
  return state;
}

}  // namespace velmora::view
