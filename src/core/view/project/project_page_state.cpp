/*
 * Builds what the project page shows: a head with the fields, selects and buttons, and a list of
 * row texts. viewState fills the head, brings the row cache up to date and lets addRows choose the
 * positions to send; rowText then reuses or builds each row, and releaseRowsOutOfView drops the
 * devices that left the view. These methods are const but write the mutable caches, so each state
 * built decides what the next one can reuse. With no active project the head keeps its empty
 * defaults and no rows are added.
 */
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/text/white_space.hpp"
#include "core/view/field_limits.hpp"
#include "core/view/rows/device_row_state.hpp"
#include "core/view/project/project_page.hpp"
#include "core/view/project/row_window.hpp"
#include "core/view/sign_in/sign_in_state.hpp"

namespace velmora::view {
namespace {

using nlohmann::json;

constexpr std::string_view CHIP_REMOVE_TEXT = " \u00d7 ";

// The mode travels as the text from groupModeText and comes back through project.setGroupMode,
// which parses it again.
struct GroupModeButton {
  project::GroupMode mode;
  i18n::MessageKey textKey;
};

constexpr std::array<GroupModeButton, 3> GROUP_MODE_BUTTONS{{
    {project::GroupMode::Room, "group.room"},
    {project::GroupMode::Category, "group.category"},
    {project::GroupMode::None, "group.none"},
}};

// The message keys of one label list's part of the page.
struct LabelKeys {
  i18n::MessageKey label;
  i18n::MessageKey remove;
  // Translated with the label's name, so each chip's remove button gets a text of its own; the
  // plain remove text is the same on every chip.
  i18n::MessageKey removeNamed;
  i18n::MessageKey placeholder;
  i18n::MessageKey inputLabel;
};

constexpr LabelKeys ROOM_KEYS{"rooms.label", "rooms.remove", "rooms.removeNamed",
                              "rooms.addPlaceholder", "rooms.addLabel"};
constexpr LabelKeys CATEGORY_KEYS{"categories.label", "categories.remove", "categories.removeNamed",
                                  "categories.addPlaceholder", "categories.addLabel"};

// A name field with the longest text it takes and, when its text is longer, why nothing is done
// with it.
json fieldState(const TextField& field, const i18n::Translate& t) {
  // A text that is too long is still echoed in full next to the error, so the user can shorten it
  // rather than lose it.
  const bool fits = fitsField(field.value, MAX_NAME_LENGTH);
  return {{"value", field.value},
          {"seq", field.seq},
          {"maxLength", MAX_NAME_LENGTH},
          {"error", fits ? std::string() : t("field.tooLong", {{"max", std::to_string(MAX_NAME_LENGTH)}})}};
}

json projectSelect(const project::ProjectService& projects, const i18n::Translate& t) {
  // The value "" stands for no project, both as an option here and in selectProject, so the select
  // has a matching choice when nothing is active.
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

// The choices of a room or category select, the same for every row: sent once per state.
json labelOptions(const std::vector<project::Label>& labels, i18n::MessageKey noneKey,
                  const i18n::Translate& t) {
  // The first option's "" is what chosenId turns back into no room or category.
  auto options = json::array({{{"value", ""}, {"label", t(noneKey, {})}}});
  for (const auto& label : labels) {
    options.push_back({{"value", label.id}, {"label", label.name}});
  }
  return options;
}

// A row's room or category select: its choice and its name; the choices are the page's.
json labelSelect(const std::optional<std::string>& chosen, i18n::MessageKey labelKey,
                 const std::string& rowLabel, const i18n::Translate& t) {
  return {{"value", chosen.value_or(std::string())},
          {"label", t(labelKey, {{"device", rowLabel}})}};
}

}  // namespace

json ProjectPage::state() const { return bridge::hydrate(viewState()); }

bridge::ViewState ProjectPage::viewState() const {
  const auto t = translator();
  const auto& projects = m_services.projects;
  const auto active = projects.activeProject();

  bridge::ViewState view;
  json& state = view.head;
  // Each part that needs an active project starts as null or empty, so the early return below
  // still leaves a head with all its keys.
  state = {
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
      {"roomOptions", json::array()},
      {"categoryOptions", json::array()},
      {"groups", json::array()},
      {"windowed", false},
      {"undo", undoNoticeState(m_undo, t)},
  };
  // m_builtDevices keeps its old device numbers here, which is why releaseRowsOutOfView checks
  // them against the current sizes.
  if (!active) {
    m_rowCache.clear();
    return view;
  }
  // Must come before anything below reads m_rows, or the groups, positions and row references
  // would be those of an earlier project state.
  updateRows();

  // Compared by id, so a first click that marked another project does not turn this button into a
  // confirmation; with nothing pending the comparison is false.
  const bool confirmingDelete = m_pendingDelete == active->id;
  state["rename"] = {{"field", fieldState(renameField(), t)}, {"label", t("project.rename", {})}};
  state["deleteButton"] = {
      {"projectId", active->id},
      {"text", confirmingDelete ? t("project.deleteConfirm", {}) : t("project.delete", {})},
      {"confirming", confirmingDelete}};
  state["labels"] = {
      {"rooms", labelGroup(active->rooms, m_newRoomName, ROOM_KEYS, t)},
      {"categories", labelGroup(active->categories, m_newCategoryName, CATEGORY_KEYS, t)}};
  state["roomOptions"] = labelOptions(active->rooms, "assignment.room", t);
  state["categoryOptions"] = labelOptions(active->categories, "assignment.category", t);

  // Without rows the group buttons and the refresh text stay empty and the hint takes their place.
  const bool hasRows = !m_rows.groups().empty();
  auto modes = json::array();
  if (hasRows) {
    for (const auto& button : GROUP_MODE_BUTTONS) {
      modes.push_back({{"mode", project::groupModeText(button.mode)},
                       {"text", t(button.textKey, {})},
                       {"active", button.mode == m_groupMode}});
    }
  }
  // The title counts devices, not rows: two devices with three channel rows between them show 2.
  state["header"] = {
      {"title", t("project.devices", {{"count", std::to_string(active->devices.size())}})},
      {"groupLabel", hasRows ? t("group.by", {}) : std::string()},
      {"groupModes", std::move(modes)},
      {"refreshText", hasRows ? t("project.refresh", {}) : std::string()}};
  state["noDevicesHint"] = hasRows ? std::string() : t("project.noDevices", {});

  addRows(view, t);
  state["windowed"] = m_rows.order().size() > WHOLE_LIST_LIMIT;
  // The group list travels as a shared object in sharedHead, so the placeholder array is taken out
  // of the head first and the key exists in one place only.
  state.erase("groups");
  view.sharedHead.emplace("groups", groupsState());
  return view;
}

void ProjectPage::addRows(bridge::ViewState& view, const i18n::Translate& t) const {
  const auto& order = m_rows.order();
  const auto focused = m_window.focusedRow.empty() ? std::nullopt
                                                   : m_rows.positionOf(m_window.focusedRow);
  const auto positions = windowPositions(order.size(), m_window, focused);
  // rowText indexes this cache by device without a check, so it needs an entry for every device
  // before the loop starts.
  m_rowCache.resize(m_rows.deviceCount());
  view.rows.reserve(positions.size());
  std::vector<std::uint32_t> shownDevices;
  shownDevices.reserve(positions.size());
  for (const auto position : positions) {
    const auto ref = order[position];
    const auto& entry = m_rows.at(ref);
    shownDevices.push_back(ref.device);
    // The sign-in part goes into the first row of each device that is shown, in the order of
    // the groups: the device's first channel may sit in a later group than another of its
    // channels.
    RowInputs inputs{.deviceRows = m_rows.rowsOfDevice(ref.device),
                     .signInVersion = m_signInVersion,
                     .firstOfDevice = m_rows.firstPositionOf(ref.device) == position,
                     .name = nameField(entry),
                     .confirmingRemove = m_pendingRemove == entry.row.device.mac};
    // A pending removal is compared by MAC, so all shown rows of a device switch to the confirming
    // text together, whichever of them was clicked.
    view.rows.push_back(rowText(ref, std::move(inputs), t));
  }
  releaseRowsOutOfView(std::move(shownDevices));
}

// A device counts as in view while at least one of its rows is shown. If the last state sent
// devices 0, 1 and 2 and this one shows 2, 1, 2 and 3, the list becomes 1, 2, 3 and only device 0
// is released.
void ProjectPage::releaseRowsOutOfView(std::vector<std::uint32_t> shownDevices) const {
  // std::unique only removes neighbouring duplicates and std::binary_search needs ascending order,
  // so the sort has to come first.
  std::sort(shownDevices.begin(), shownDevices.end());
  shownDevices.erase(std::unique(shownDevices.begin(), shownDevices.end()), shownDevices.end());
  for (const auto device : m_builtDevices) {
    if (std::binary_search(shownDevices.begin(), shownDevices.end(), device)) continue;
    // The cached inputs share ownership of the device's row objects, so they are cleared along
    // with the rows; otherwise those objects would stay in memory after the release.
    if (device < m_rowCache.size()) m_rowCache[device].clear();
    if (device < m_rows.deviceCount()) m_rows.release(device);
  }
  m_builtDevices = std::move(shownDevices);
}

std::shared_ptr<const json> ProjectPage::groupsState() const {
  // The stored version starts at 0, which may equal the cache's version before anything was built,
  // so the null check is what forces the first build.
  if (m_groupsStateVersion != m_rows.groupsVersion() || !m_groupsState) {
    auto groups = json::array();
    for (const auto& group : m_rows.groups()) {
      std::vector<std::string> ids;
      ids.reserve(group.rows.size());
      for (const auto ref : group.rows) ids.push_back(m_rows.idAt(ref));
      groups.push_back(
          {{"key", group.key}, {"title", group.title}, {"rows", bridge::rowList(ids)}});
    }
    // A change makes a new object instead of editing the old one, so a view state that still holds
    // the earlier list keeps it unchanged.
    m_groupsState = std::make_shared<const json>(std::move(groups));
    m_groupsStateVersion = m_rows.groupsVersion();
  }
  return m_groupsState;
}

bridge::RowText ProjectPage::rowText(ProjectRowCache::RowRef ref, RowInputs inputs,
                                     const i18n::Translate& t) const {
  auto& ofDevice = m_rowCache[ref.device];
  // Only grows: asking for row 2 of a device with one cached row makes three entries, and the one
  // in between has no text and so counts as not built. The reference below is taken afterwards
  // because resizing can move the entries.
  if (ofDevice.size() <= ref.row) ofDevice.resize(ref.row + 1);
  auto& cached = ofDevice[ref.row];
  // The rows of the device are compared as objects: the cached inputs hold the old ones, so a
  // new object can never take over an old one's address.
  if (cached.text && cached.inputs == inputs) return cached.text;
  const auto& entry = m_rows.at(ref);
  const auto& row = entry.row;
  // A row without an assignment gets the empty one, so both selects below can be filled without a
  // special case.
  const auto assignment = row.assignment.value_or(project::emptyAssignment());
  auto rowState = deviceRowState(row, entry.id, t);
  // The sign-in forms are read here but are not part of the row itself; signInVersion in the
  // inputs is what makes the row build again when they change.
  rowState["signIn"] =
      inputs.firstOfDevice ? signInState(row, m_services.signIn, t) : json(nullptr);
  rowState["editor"] = {
      {"name",
       {{"field", fieldState(inputs.name, t)},
        {"placeholder", t("assignment.namePlaceholder", {})},
        {"label", t("assignment.nameLabel", {{"device", row.label}})}}},
      {"category", labelSelect(assignment.categoryId, "assignment.categoryLabel", row.label, t)},
      {"room", labelSelect(assignment.roomId, "assignment.roomLabel", row.label, t)},
      {"remove",
       {{"text", inputs.confirmingRemove ? t("project.deleteConfirm", {}) : t("device.remove", {})},
        {"title", t("device.remove", {})},
        {"confirming", inputs.confirmingRemove}}}};
  // The inputs are moved only now, after their last use above. They hold no language, so a
  // language change has to replace the device's rows or clear this cache, or the old texts would
  // be sent again.
  cached = CachedRow{std::move(inputs), bridge::makeRow(entry.id, rowState)};
  return cached.text;
}

}  // namespace velmora::view
