#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/view/view_sources.hpp"

namespace velmora::view {

// The interface language kept for this run only: detected from the preferred language tags and
// changed by the user. Stands in until the stored language choice is wired in.
class SessionLanguage final : public LanguageSource {
 public:
  explicit SessionLanguage(std::span<const std::string> preferredTags);

  [[nodiscard]] i18n::Language language() const override { return m_language; }
  void setLanguage(i18n::Language language) override;
  void onChange(std::function<void()> listener) override;

 private:
  i18n::Language m_language;
  std::vector<std::function<void()>> m_listeners;
};

// No stored projects: ready at once, no active project.
class NoStoredProjects final : public ProjectsSource {
 public:
  void whenReady(std::function<void()> ready) override { ready(); }
  [[nodiscard]] bool activeProjectHasDevices() const override { return false; }
};

}  // namespace velmora::view
