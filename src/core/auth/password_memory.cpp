#include "core/auth/password_memory.hpp"

#include <utility>

namespace velmora::auth {

SharedCredentials PasswordMemory::find(std::string_view mac) const {
  const auto found = m_entries.find(mac);
  if (found == m_entries.end()) return nullptr;
  return found->second;
}

bool PasswordMemory::knows(std::string_view mac) const { return m_entries.find(mac) != m_entries.end(); }

void PasswordMemory::keep(const std::string& mac, Credentials credentials) {
  m_entries.insert_or_assign(mac, std::make_shared<const Credentials>(std::move(credentials)));
  m_changed.invoke();
}

void PasswordMemory::drop(std::string_view mac) {
  const auto found = m_entries.find(mac);
  if (found == m_entries.end()) return;
  m_entries.erase(found);
  m_changed.invoke();
}

loop::Subscription PasswordMemory::subscribe(std::function<void()> changed) {
  return m_changed.add(std::move(changed));
}

}  // namespace velmora::auth
