#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <vector>

#include "shell/gobject_ptr.hpp"

namespace velmora::shell {

// Fills the window with the page's background colour of the current colour scheme wherever the
// page has not painted yet, so that the window is never blank white (or black) while the page
// starts: the web view's own background, drawn until the page's first frame; the window's,
// behind the web view; and on X11 the native window's, which the X server shows from the moment
// the window is mapped until the toolkit has drawn into it. Follows every way the desktop says
// dark that the web engine follows for the page's prefers-color-scheme: the toolkit's dark
// preference (the settings file, the settings portal), a dark theme name in the settings file,
// and GTK_THEME's dark variant. Lives on the GTK thread; set
// it up before the window is presented.
class ThemeBackground {
 public:
  ThemeBackground(GtkWindow* window, WebKitWebView* view);
  ThemeBackground(const ThemeBackground&) = delete;
  ThemeBackground& operator=(const ThemeBackground&) = delete;
  ~ThemeBackground();

 private:
  void apply();
  void applyToNativeWindow();

  // Owned by the application; the window outlives this object.
  GtkWindow* m_window;
  WebKitWebView* m_view;
  GObjectPtr<GtkCssProvider> m_css;
  std::vector<gulong> m_schemeHandlers;
  gulong m_realizeHandler = 0;
};

}  // namespace velmora::shell
