/*
 * Holds at most one removal that can still be undone, and words the notice about it. offer()
 * stores the removal with a deadline and sets a timer, which drops it and reports the change;
 * take() hands it out and ends the offer. undoNoticeState() only looks at it through current(), so
 * building the notice does not use it up.
 */
#include "core/view/undo_offer.hpp"

#include <utility>
#include <variant>

#include "core/text/white_space.hpp"

namespace velmora::view {
namespace undo_texts {

// A device goes by its own name, or by its address when it has none.
std::string deviceName(const project::SavedDevice& device) {
  if (device.name && !text::trimWhiteSpace(*device.name).empty()) return *device.name;
  return device.ip;
}

std::string textOf(const project::DeletedProject& deleted, const i18n::Translate& t) {
  return t("undo.projectDeleted", {{"name", deleted.project->name}});
}

std::string textOf(const project::RemovedDevice& removed, const i18n::Translate& t) {
  // Names the first device only, and needs the list to hold at least one.
  return t("undo.deviceRemoved", {{"device", deviceName(removed.devices.front().second)}});
}

std::string textOf(const project::RemovedLabel& removed, const i18n::Translate& t) {
  const i18n::MessageParams named{{"name", removed.label.name}};
  return removed.list == project::LabelList::Rooms ? t("undo.roomRemoved", named)
                                                   : t("undo.categoryRemoved", named);
}

}  // namespace undo_texts

UndoOffer::UndoOffer(loop::Clock& clock, std::function<void()> changed)
    : m_clock(clock), m_changed(std::move(changed)) {}

void UndoOffer::offer(project::Removal removal) {
  m_removal = std::move(removal);
  // Offered at second 100, a removal can be taken until just before second 110; at 110 itself
  // take() gives none.
  m_until = m_clock.now() + UNDO_TIME;
  m_expiry = m_clock.at(m_until, [this] {
    // Cleared before m_changed() runs, so that a listener that asks current() already finds no
    // offer.
    m_removal.reset();
    m_changed();
  });
}

std::optional<project::Removal> UndoOffer::take() {
  m_expiry.reset();
  // The timer's call may still be on its way when the time is over.
  if (m_clock.now() >= m_until) m_removal.reset();
  // The exchange empties m_removal, so a second take() returns none.
  return std::exchange(m_removal, std::nullopt);
}

const project::Removal* UndoOffer::current() const {
  // The pointer leads into m_removal, so it must not be kept past the next offer(), take() or
  // expiry.
  return m_removal ? &*m_removal : nullptr;
}

std::string removalText(const project::Removal& removal, const i18n::Translate& t) {
  // The overload of textOf() is chosen by the type held; a new kind of removal needs its own
  // overload, or this does not compile.
  return std::visit([&t](const auto& removed) { return undo_texts::textOf(removed, t); }, removal);
}

nlohmann::json undoNoticeState(const UndoOffer& offer, const i18n::Translate& t) {
  const auto* removal = offer.current();
  if (!removal) return nullptr;
  return {{"text", removalText(*removal, t)}, {"undoText", t("undo.button", {})}};
}

}  // namespace velmora::view
