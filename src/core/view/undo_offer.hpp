#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/i18n/translate.hpp"
#include "core/loop/clock.hpp"
#include "core/loop/subscription.hpp"
#include "core/project/removal.hpp"

namespace velmora::view {

// How long a removal of a project, a device or a label can be undone.
inline constexpr std::chrono::seconds UNDO_TIME{10};

// The latest removal, offered for undoing until UNDO_TIME has passed. A new removal takes the
// place of the one before, which then stays done. Lives on the core loop.
class UndoOffer {
 public:
  // changed is called when the offer ends on its own, its time being over.
  UndoOffer(loop::Clock& clock, std::function<void()> changed);

  void offer(project::Removal removal);
  // The removal to undo, once; none when nothing is offered or its time is over.
  [[nodiscard]] std::optional<project::Removal> take();
  [[nodiscard]] const project::Removal* current() const;

 private:
  loop::Clock& m_clock;
  std::function<void()> m_changed;
  std::optional<project::Removal> m_removal;
  loop::Clock::TimePoint m_until{};
  loop::Subscription m_expiry;
};

// What was removed, in a sentence of the current language ("Project “Home” deleted.").
[[nodiscard]] std::string removalText(const project::Removal& removal, const i18n::Translate& t);

// The notice with its Undo button while a removal is offered, else null.
[[nodiscard]] nlohmann::json undoNoticeState(const UndoOffer& offer, const i18n::Translate& t);

}  // namespace velmora::view
