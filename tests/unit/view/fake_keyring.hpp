#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/auth/keyring.hpp"

namespace velmora::view::test {

// A keyring in memory. Its calls arrive on the core's keyring worker thread, so it locks.
class FakeKeyring final : public auth::Keyring {
 public:
  auth::KeyringLookup lookup(std::string_view mac) override {
    const std::lock_guard lock(m_mutex);
    ++m_lookups;
    if (m_broken) return {auth::KeyringStatus::Failed, {}};
    const auto found = m_entries.find(std::string(mac));
    if (found == m_entries.end()) return {auth::KeyringStatus::NotFound, {}};
    return {auth::KeyringStatus::Done, found->second};
  }
  auth::KeyringStatus store(std::string_view mac, const auth::Credentials& credentials) override {
    const std::lock_guard lock(m_mutex);
    if (m_broken) return auth::KeyringStatus::Failed;
    m_entries.insert_or_assign(std::string(mac), credentials);
    return auth::KeyringStatus::Done;
  }
  auth::KeyringStatus remove(std::string_view mac) override {
    const std::lock_guard lock(m_mutex);
    if (m_broken) return auth::KeyringStatus::Failed;
    m_entries.erase(std::string(mac));
    return auth::KeyringStatus::Done;
  }

  std::optional<auth::Credentials> entry(const std::string& mac) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(mac);
    if (found == m_entries.end()) return std::nullopt;
    return found->second;
  }
  void put(const std::string& mac, auth::Credentials credentials) {
    const std::lock_guard lock(m_mutex);
    m_entries.insert_or_assign(mac, std::move(credentials));
  }
  void breakDown() {
    const std::lock_guard lock(m_mutex);
    m_broken = true;
  }
  int lookups() const {
    const std::lock_guard lock(m_mutex);
    return m_lookups;
  }

 private:
  mutable std::mutex m_mutex;
  std::map<std::string, auth::Credentials> m_entries;
  bool m_broken = false;
  int m_lookups = 0;
};

}  // namespace velmora::view::test
