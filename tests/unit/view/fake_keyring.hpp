#pragma once

#include <condition_variable>
#include <functional>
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
    std::unique_lock lock(m_mutex);
    seen("lookup", mac);
    m_answer.wait(lock, [this] { return !m_held; });
    ++m_lookups;
    if (m_broken) return {auth::KeyringStatus::Failed, {}};
    const auto found = m_entries.find(std::string(mac));
    if (found == m_entries.end()) return {auth::KeyringStatus::NotFound, {}};
    return {auth::KeyringStatus::Done, found->second};
  }
  auth::KeyringStatus store(std::string_view mac, const auth::Credentials& credentials) override {
    const std::lock_guard lock(m_mutex);
    seen("store", mac);
    if (m_broken) return auth::KeyringStatus::Failed;
    m_entries.insert_or_assign(std::string(mac), credentials);
    return auth::KeyringStatus::Done;
  }
  auth::KeyringStatus remove(std::string_view mac) override {
    const std::lock_guard lock(m_mutex);
    seen("remove", mac);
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
  // Lookups wait, as at a locked keyring's unlock prompt, until answerLookups().
  void holdLookups() {
    const std::lock_guard lock(m_mutex);
    m_held = true;
  }
  void answerLookups() {
    {
      const std::lock_guard lock(m_mutex);
      m_held = false;
    }
    m_answer.notify_all();
  }
  void breakDown() {
    const std::lock_guard lock(m_mutex);
    m_broken = true;
  }
  int lookups() const {
    const std::lock_guard lock(m_mutex);
    return m_lookups;
  }
  // Told of every call ("lookup", "store" or "remove") with its MAC, on the keyring's thread,
  // before the call does anything; set it before the first call.
  std::function<void(std::string_view call, std::string_view mac)> observe;

 private:
  void seen(std::string_view call, std::string_view mac) const {
    if (observe) observe(call, mac);
  }

  mutable std::mutex m_mutex;
  std::condition_variable m_answer;
  bool m_held = false;
  std::map<std::string, auth::Credentials> m_entries;
  bool m_broken = false;
  int m_lookups = 0;
};

}  // namespace velmora::view::test
