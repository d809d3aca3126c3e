/*
 * Builds the JSON from which the discovery page is drawn. state() reads the translator, the range
 * problem, the active project and the rows once, then derives the fields from these, while the
 * helpers above it shape the presets, the slot of a row and the empty result. Parts with nothing
 * to show become null or an empty string, so the keys stay the same in every state.
 */
#include <array>
#include <string_view>
#include <utility>

#include "core/net/ipv4_range.hpp"
#include "core/text/white_space.hpp"
#include "core/view/field_limits.hpp"
#include "core/view/rows/device_row_state.hpp"
#include "core/view/discovery/discovery_page.hpp"
#include "core/view/sign_in/sign_in_state.hpp"

namespace velmora::view {
namespace {

constexpr std::string_view RANGE_PLACEHOLDER = "192.168.1.0/24";
constexpr std::string_view ADDED_SIGN = "\u2713 ";

struct Tip {
  i18n::MessageKey titleKey;
  i18n::MessageKey textKey;
};

// Holds message keys rather than texts, so the tips are translated anew for each state.
constexpr std::array<Tip, 3> EMPTY_RESULT_TIPS{{
    {"empty.rangeTitle", "empty.rangeText"},
    {"empty.vpnTitle", "empty.vpnText"},
    {"empty.timeoutTitle", "empty.timeoutText"},
}};

// With 12 addresses done of 254 this gives "12 / 254"; without any progress it gives an empty
// text.
std::string progressText(const std::optional<discovery::ScanProgress>& progress) {
  if (!progress) {
    return {};
  }
  return std::to_string(progress->done) + " / " + std::to_string(progress->total);
}

nlohmann::json presetStates(const std::vector<net::RangePreset>& presets,
                            std::string_view rangeInput, bool scanning, const i18n::Translate& t) {
  // The active mark compares texts only: a typed 192.168.1.77 scans the same range as the
  // preset 192.168.1.0/24 but does not mark it.
  const auto typed = text::trimWhiteSpace(rangeInput);
  // Made as an array explicitly, since a default JSON value would reach the page as null when
  // there are no presets.
  auto list = nlohmann::json::array();
  for (const auto& preset : presets) {
    const auto& reason = preset.disabledReason;
    // A blocked preset stays in the list with its reason, in brackets and in the title. During a
    // scan the others are disabled too, but without a reason.
    list.push_back({
        {"cidr", preset.cidr},
        {"label", preset.label},
        {"reason", reason ? "(" + *reason + ")" : std::string()},
        {"title", reason ? t("scan.presetBlocked", {{"reason", *reason}}) : preset.cidr},
        {"active", preset.cidr == typed},
        {"disabled", scanning || reason.has_value()},
    });
  }
  return list;
}

nlohmann::json emptyResult(const net::Ipv4Range& scanned, const i18n::Translate& t) {
  auto items = nlohmann::json::array();
  for (const auto& tip : EMPTY_RESULT_TIPS) {
    items.push_back({{"title", t(tip.titleKey, {})}, {"text", t(tip.textKey, {})}});
  }
  return {{"title", t("empty.title", {{"range", net::formatRange(scanned)}})},
          {"items", std::move(items)}};
}

// The add button or the added mark: only in the first row of each device.
nlohmann::json rowSlot(const view::DeviceRow& row, bool projectActive,
                       const i18n::Translate& t) {
  // The mark for a saved device does not depend on projectActive. The add button appears even
  // without an active project, disabled and with a title that says why.
  if (row.saved) {
    return {{"kind", "added"}, {"text", std::string(ADDED_SIGN) + t("device.added", {})}};
  }
  return {{"kind", "add"},
          {"text", t("device.add", {})},
          {"disabled", !projectActive},
          {"title", projectActive ? std::string() : t("discovery.noProject", {})}};
}

}  // namespace

nlohmann::json DiscoveryPage::state() const {
  const auto t = translator();
  // One text serves twice: not being empty disables the scan button, and it is shown as the hint
  // unless a scan is running.
  const auto rangeProblem = rangeError();
  const bool projectActive = m_services.projects.activeProject() != nullptr;
  const auto list = rows();

  // If one device has two channel rows, the map keeps the entity key of the first. The second row
  // then gets null for both slot and signIn, so a device is offered for adding and signing in
  // once.
  const auto first = firstRowsOf(list);
  auto rowStates = nlohmann::json::array();
  for (const auto& entry : list) {
    auto rowState = deviceRowState(entry.row, entry.id, t);
    const bool firstOfDevice = isFirstRow(entry, first);
    rowState["slot"] = firstOfDevice ? rowSlot(entry.row, projectActive, t) : nlohmann::json(nullptr);
    rowState["signIn"] = firstOfDevice ? signInState(entry.row, m_services.signIn, t)
                                       : nlohmann::json(nullptr);
    rowStates.push_back(std::move(rowState));
  }

  // Checking m_scannedRange here also guards the dereference below: without a scanned range the
  // result is null, not an empty list with tips.
  const bool showEmptyResult = list.empty() && !m_scanning && m_scannedRange.has_value();
  return {
      {"range",
       {{"value", m_rangeInput},
        {"seq", m_rangeSeq},
        {"maxLength", MAX_RANGE_LENGTH},
        {"error", ""}}},  // a range too long shows in rangeHint
      {"rangeLabel", t("scan.rangeLabel", {})},
      {"rangePlaceholder", RANGE_PLACEHOLDER},
      {"rangeDisabled", m_scanning},
      {"scanButton",
       {{"text", m_scanning ? t("scan.running", {}) : t("scan.start", {})},
        {"disabled", m_scanning || !rangeProblem.empty()},
        {"busy", m_scanning}}},
      {"progressText", progressText(m_progress)},
      {"presetsLabel", t("scan.presets", {})},
      {"presets", presetStates(presets(), m_rangeInput, m_scanning, t)},
      {"error", m_error},
      {"rangeHint", m_scanning ? std::string() : rangeProblem},
      {"rangeInvalid", rangeInvalid()},
      {"noNetworksHint",
       m_networks.empty() && m_error.empty() ? t("scan.noNetworks", {}) : std::string()},
      {"projectHint",
       !projectActive && !list.empty() ? t("discovery.noProject", {}) : std::string()},
      {"rows", std::move(rowStates)},
      {"emptyResult", showEmptyResult ? emptyResult(*m_scannedRange, t) : nlohmann::json(nullptr)},
  };
}

}  // namespace velmora::view
