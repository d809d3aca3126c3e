#pragma once

#include <glib-object.h>

#include <utility>

namespace velmora::shell {

// Owns one reference to a GObject and drops it when it goes away. Move-only, so a reference is
// never dropped twice or forgotten.
template <class T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  // Takes over a reference the caller already owns (a "transfer full" result).
  static GObjectPtr adopt(T* object) { return GObjectPtr(object); }
  // Adds a reference of its own to an object somebody else owns.
  static GObjectPtr retain(T* object) {
    if (object != nullptr) g_object_ref(object);
    return GObjectPtr(object);
  }

  GObjectPtr(GObjectPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr&& other) noexcept {
    if (this != &other) {
      reset();
      m_object = std::exchange(other.m_object, nullptr);
    }
    return *this;
  }
  GObjectPtr(const GObjectPtr&) = delete;
  GObjectPtr& operator=(const GObjectPtr&) = delete;
  ~GObjectPtr() { reset(); }

  void reset() noexcept {
    if (auto* object = std::exchange(m_object, nullptr)) g_object_unref(object);
  }

  [[nodiscard]] T* get() const noexcept { return m_object; }
  [[nodiscard]] explicit operator bool() const noexcept { return m_object != nullptr; }

 private:
  explicit GObjectPtr(T* object) : m_object(object) {}

  T* m_object = nullptr;
};

}  // namespace velmora::shell
