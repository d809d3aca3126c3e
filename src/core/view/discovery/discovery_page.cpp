/*
 * Holds the state of the page that scans a network range: the range text, the local networks, the
 * devices found and the scan's progress. loadNetworks fills the presets and picks a first range;
 * scan then checks the text, drops the previous results and takes in devices and progress while it
 * waits. Rows are not stored but built on request from the devices, their states and the active
 * project, so a command that names a row looks it up in a fresh list. Changes are reported through
 * one callback, after the members are set.
 */
#include "core/view/discovery/discovery_page.hpp"

#include <algorithm>
#include <exception>
#include <utility>
#include <variant>

#include "core/device/device_state.hpp"
#include "core/device/status_channels.hpp"
#include "core/i18n/translator.hpp"
#include "core/net/range_check.hpp"
#include "core/view/rows/build_rows.hpp"
#include "core/project/entity_key.hpp"
#include "core/text/white_space.hpp"
#include "core/view/field_limits.hpp"

namespace velmora::view {

DiscoveryPage::DiscoveryPage(boost::asio::any_io_executor executor, DiscoveryPageServices services,
                             std::function<void()> changed)
    : m_executor(std::move(executor)),
      m_services(services),
      m_changed(std::move(changed)),
      m_rowActions(m_executor, {services.deviceStates, services.projects, services.signIn,
                    services.announcer, services.language},
                   [this](std::string_view rowId) -> std::optional<view::DeviceRow> {
                     // The row is looked up when an action needs it, so the action sees its
                     // present content, and an id whose row is gone gives nothing.
                     auto found = findRow(rowId);
                     return found ? std::optional(std::move(found->row)) : std::nullopt;
                   }) {
  // The rows read the device states and the active project, so either change redraws them.
  m_statesSubscription = m_services.deviceStates.all().subscribe([this](const auto&) { notify(); });
  m_projectsSubscription = m_services.projects.subscribe([this](const auto&) { notify(); });
  m_signInSubscription = m_services.signIn.subscribe([this] { notify(); });
}

DiscoveryPage::~DiscoveryPage() { *m_alive = false; }

void DiscoveryPage::notify() { m_changed(); }

i18n::Translate DiscoveryPage::translator() const { return m_services.language.translator(); }

boost::asio::awaitable<void> DiscoveryPage::loadNetworks() {
  const std::weak_ptr<bool> alive = m_alive;
  auto listing = co_await m_services.discovery.listLocalNetworks();
  // The page may have been destroyed during the wait, so this comes before any member is touched.
  if (alive.expired()) {
    co_return;
  }
  if (const auto* failure = std::get_if<net::ListingFailure>(&listing)) {
    m_error = failure->message;
  } else {
    m_networks = std::move(std::get<std::vector<net::LocalNetwork>>(listing));
    const auto list = presets();
    // The first preset without a reason against it becomes the range. If every preset is disabled,
    // the text stays as it was.
    const auto usable = std::find_if(list.begin(), list.end(),
                                     [](const auto& preset) { return !preset.disabledReason; });
    if (usable != list.end()) {
      changeRangeInput(usable->cidr);
    }
  }
  notify();
}

void DiscoveryPage::changeRangeInput(std::string value) {
  m_rangeInput = std::move(value);
  // The refusal belonged to the old text; the new one is judged afresh by rangeInvalid.
  m_scanRefused = false;
}

void DiscoveryPage::setRangeInput(std::string value, std::int64_t seq) {
  changeRangeInput(std::move(value));
  // Only this path stores a seq. A preset changes the text and leaves m_rangeSeq alone.
  m_rangeSeq = seq;
  notify();
}

void DiscoveryPage::usePreset(std::string_view cidr) {
  for (const auto& preset : presets()) {
    // A range that is not among the current presets, or is disabled, changes nothing.
    if (preset.cidr == cidr && !preset.disabledReason) {
      changeRangeInput(preset.cidr);
      notify();
      return;
    }
  }
}

boost::asio::awaitable<void> DiscoveryPage::scan() {
  const auto scanned = range();
  if (!scanned || !canScan()) {
    // The field's hint now answers a request: an empty field is marked as well from here on.
    if (!m_scanning && !m_scanRefused) {
      m_scanRefused = true;
      notify();
    }
    co_return;
  }
  // Set before the first wait, so a second request that comes during the scan fails canScan above
  // and returns without clearing the results.
  m_scanning = true;
  m_error.clear();
  m_devices.clear();
  m_progress.reset();
  m_scannedRange = scanned;
  m_services.announcer.announce(
      translator()("announce.scanStarted", {{"range", net::formatRange(*scanned)}}));
  notify();

  const std::weak_ptr<bool> alive = m_alive;
  discovery::ScanOptions options;
  options.settings = discovery::scanSettingsFor(*scanned, m_networks);
  // Both callbacks hold the weak pointer, because the scan may still report after the page is
  // gone; they use this only when it has not expired.
  options.onFound = [this, alive](const device::DiscoveredDevice& device) {
    if (!alive.expired()) {
      foundDevice(device);
    }
  };
  options.onProgress = [this, alive](const discovery::ScanProgress& progress) {
    if (!alive.expired()) {
      progressed(progress);
    }
  };

  // A scan fails only when a callback of ours does; its text goes to the error paragraph.
  std::optional<std::string> failure;
  try {
    auto found = co_await m_services.discovery.scanRange(*scanned, std::move(options));
    // The list in address order is not used: the page keeps the order in which devices came.
    (void)found;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    // An empty string still counts as a failure, unlike an empty optional; it is replaced by a
    // general text below.
    failure = std::string();
  }
  if (alive.expired()) {
    co_return;
  }
  if (failure) {
    m_error = failure->empty() ? translator()("error.unexpected", {}) : *failure;
  }
  // Reset after a failure as well, or canScan would refuse every later scan.
  m_scanning = false;
  m_services.announcer.announce(
      failure ? m_error
              : translator()("announce.scanFinished", {{"count", std::to_string(m_devices.size())}}));
  notify();
}

void DiscoveryPage::progressed(const discovery::ScanProgress& progress) {
  // Only the quarters in between are said: the end is announced with the number found.
  const int before = m_progress ? scanQuarter(*m_progress) : 0;
  const int now = scanQuarter(progress);
  m_progress = progress;
  // Going from quarter 1 to 2 announces 50 percent, and a jump from 0 to 3 announces only 75.
  // Further progress within the same quarter is silent.
  if (now > before && now < 4) {
    m_services.announcer.announce(
        translator()("announce.scanProgress", {{"percent", std::to_string(now * 25)}}));
  }
  notify();
}

void DiscoveryPage::foundDevice(const device::DiscoveredDevice& device) {
  // The number goes on counting from one scan to the next although m_devices is emptied, so a row
  // id from an earlier scan cannot match a new row. The device is in the list before its refresh
  // starts.
  m_devices.push_back(FoundDevice{m_nextNumber++, device});
  notify();
  m_rowActions.startRefresh(device);
}

boost::asio::awaitable<void> DiscoveryPage::refresh(device::DiscoveredDevice device) {
  return m_rowActions.refresh(std::move(device));
}

std::optional<DiscoveryRow> DiscoveryPage::findRow(std::string_view rowId) const {
  return findRowById(rows(), rowId);
}

void DiscoveryPage::retry(std::string_view rowId) { m_rowActions.retry(rowId); }

void DiscoveryPage::switchChannel(std::string_view rowId, device::SwitchAction action) {
  m_rowActions.switchChannel(rowId, action);
}

void DiscoveryPage::addToProject(std::string_view rowId) {
  const auto found = findRow(rowId);
  const auto active = m_services.projects.activeProject();
  // A row that has gone or a missing active project ends the request without a word.
  if (!found || !active) return;
  const auto& device = found->row.device;
  const auto channels = device::statusChannelIds(m_services.deviceStates.stateFor(device.mac));
  // When the device's state yields no channel ids, the device is still added, with a default
  // ChannelIds.
  m_services.projects.addDevice(device, channels.value_or(device::ChannelIds{}));
  m_services.announcer.announce(translator()(
      "announce.deviceAdded",
      {{"device", device.name.value_or(device.ip)}, {"project", active->name}}));
}

std::vector<device::DiscoveredDevice> DiscoveryPage::devices() const {
  std::vector<device::DiscoveredDevice> list;
  list.reserve(m_devices.size());
  for (const auto& found : m_devices) {
    list.push_back(found.device);
  }
  return list;
}

std::vector<net::RangePreset> DiscoveryPage::presets() const {
  return net::rangePresets(m_networks, translator());
}

std::optional<net::Ipv4Range> DiscoveryPage::range() const { return net::parseRange(m_rangeInput); }

std::string DiscoveryPage::rangeError() const {
  // A text too long for the field stays in it; the hint says why nothing is scanned.
  if (!fitsField(m_rangeInput, MAX_RANGE_LENGTH)) {
    return translator()("field.tooLong", {{"max", std::to_string(MAX_RANGE_LENGTH)}});
  }
  const auto message = net::checkRange(m_rangeInput);
  return message ? translator()(message->key, message->params) : std::string();
}

// Uses the same check that produces the hint, so a scan is never started while the field shows an
// error.
bool DiscoveryPage::canScan() const { return !m_scanning && rangeError().empty(); }

bool DiscoveryPage::rangeInvalid() const {
  if (m_scanning || rangeError().empty()) return false;
  // Faulty text is marked at once, but a field that is empty or holds only white space is marked
  // only after a scan was refused.
  return m_scanRefused || !text::trimWhiteSpace(m_rangeInput).empty();
}

std::vector<DiscoveryRow> DiscoveryPage::rows() const {
  const auto macs = m_services.projects.deviceMacs();
  view::RowContext context;
  context.state = currentStates(m_services.deviceStates);
  context.project = m_services.projects.activeProject();
  context.t = translator();
  // This refers to the local macs, so the context must not be kept beyond this call.
  context.saved = [&macs](std::string_view mac) { return macs.contains(mac); };

  std::vector<DiscoveryRow> list;
  for (const auto& found : m_devices) {
    // Rows are built device by device so that each keeps the number of the device it shows.
    for (auto& row : view::buildRows({&found.device, 1}, context)) {
      // Device number 3 with the entity key "k" gives the id "3/k". The id is built before the row
      // is moved from, as it reads the row's key.
      auto id = std::to_string(found.number) + "/" + row.entityKey;
      list.push_back(DiscoveryRow{std::move(id), std::move(row)});
    }
  }
  return list;
}

FirstRows firstRowsOf(const std::vector<DiscoveryRow>& rows) {
  FirstRows first;
  for (const auto& entry : rows) {
    // try_emplace leaves an existing entry alone, so the earliest row in the list stands for its
    // device.
    first.try_emplace(entry.row.device.mac, entry.row.entityKey);
  }
  return first;
}

bool isFirstRow(const DiscoveryRow& row, const FirstRows& firstRows) {
  const auto found = firstRows.find(row.row.device.mac);
  // A device that is missing from the map has no first row, so the answer is false.
  return found != firstRows.end() && found->second == row.row.entityKey;
}

}  // namespace velmora::view
