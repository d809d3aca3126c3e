#pragma once

#include <functional>
#include <utility>

namespace velmora::loop {

// Ends a registration (a subscriber, a cancellation callback) when it goes out of scope, so a
// listener can never outlive the object its callback points to.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> release) : m_release(std::move(release)) {}
  Subscription(Subscription&& other) noexcept : m_release(std::exchange(other.m_release, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      m_release = std::exchange(other.m_release, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  // Ends the registration now; later calls do nothing.
  void reset() noexcept {
    if (auto release = std::exchange(m_release, {})) release();
  }

  [[nodiscard]] bool active() const noexcept { return static_cast<bool>(m_release); }

 private:
  std::function<void()> m_release;
};

}  // namespace velmora::loop
