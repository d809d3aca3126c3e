/*
 * Holds at most one push per view behind a mutex, and reports whether the slot was empty before.
 */
#include "shell/latest_pushes.hpp"

#include <utility>

namespace velmora::shell {

bool LatestPushes::offer(ViewPush push) {
  const std::lock_guard lock(m_mutex);
  // The key is copied from push.view here, before the move below empties push.
  const auto [slot, added] = m_waiting.try_emplace(push.view);
  slot->second = std::move(push);
  return added;
}

std::optional<ViewPush> LatestPushes::take(std::string_view view) {
  const std::lock_guard lock(m_mutex);
  const auto found = m_waiting.find(view);
  if (found == m_waiting.end()) return std::nullopt;
  ViewPush push = std::move(found->second);
  m_waiting.erase(found);
  return push;
}

}  // namespace velmora::shell
