#pragma once

#include <functional>

#include "core/i18n/language.hpp"

namespace velmora::view {

// The interface language as the views read and change it. Lives on the core loop.
class LanguageSource {
 public:
  virtual ~LanguageSource() = default;
  [[nodiscard]] virtual i18n::Language language() const = 0;
  // Switches the language (and keeps the choice); listeners hear of it when it changed.
  virtual void setLanguage(i18n::Language language) = 0;
  // Calls listener after every change of the language, for the source's whole life.
  virtual void onChange(std::function<void()> listener) = 0;
};

// What the views need to know of the stored projects at start. Lives on the core loop.
class ProjectsSource {
 public:
  virtual ~ProjectsSource() = default;
  // Calls ready once, when the first load of the stored project data has ended, whatever its
  // outcome; at once (before returning) when it already has.
  virtual void whenReady(std::function<void()> ready) = 0;
  // True when there is an active project and it holds at least one device.
  [[nodiscard]] virtual bool activeProjectHasDevices() const = 0;
};

}  // namespace velmora::view
