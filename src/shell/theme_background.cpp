/*
 * Derives one colour from the desktop's settings and spreads it over the web view, the window's
 * CSS and, on X11, the native window. The constructor installs the CSS provider and the signal
 * handlers, then applies the colour once. A change of either theme setting applies it everywhere
 * again, while realizing the window only repeats the native step, which had no surface to work on
 * before.
 */
#include "shell/theme_background.hpp"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/app/color_scheme.hpp"

#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

namespace velmora::shell {
namespace {

constexpr const char* WINDOW_CLASS = "velmora-window";

// GTK reads its settings file into these two settings; GTK_THEME it reads only from the
// environment, so the variable is read here the same way.
app::ColorScheme currentScheme() {
  gboolean preferDark = FALSE;
  g_autofree char* themeName = nullptr;
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &preferDark,
               "gtk-theme-name", &themeName, nullptr);
  // Belongs to the environment and is not freed, unlike themeName, which g_object_get allocates.
  const char* themeOverride = g_getenv("GTK_THEME");
  return app::desktopColorScheme({.preferDark = preferDark != FALSE,
                                  .themeName = themeName != nullptr ? themeName : "",
                                  .themeOverride = themeOverride != nullptr ? themeOverride : ""});
}

std::string cssColour(app::RgbColor colour) {
  // Exactly '#', six hex digits and the terminating null, for channels up to 255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

#ifdef GDK_WINDOWING_X11
// The pixel value of the colour in the native window's visual, opaque when it has alpha bits.
unsigned long nativePixel(const XWindowAttributes& attributes, app::RgbColor colour) {
  const Visual* visual = attributes.visual;
  // Scales an 8-bit channel to the width of its mask and moves it into position. With mask 0xf800
  // the shift is 11 and the mask shrinks to 31, so 128 becomes 128 * 31 / 255 = 15, placed as
  // 0x7800. A zero mask gives 0.
  const auto place = [](unsigned long mask, std::uint8_t value) {
    unsigned long shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
      mask >>= 1;
      ++shift;
    }
    return (static_cast<unsigned long>(value) * mask / 0xff) << shift;
  };
  const unsigned long colourBits = visual->red_mask | visual->green_mask | visual->blue_mask;
  // Depth bits that no colour mask claims are set to one: at depth 32 with 24 colour bits that is
  // 0xff000000, at depth 24 nothing.
  const unsigned long depthBits =
      attributes.depth >= 32 ? ~0UL : ((1UL << attributes.depth) - 1);
  return place(visual->red_mask, colour.red) | place(visual->green_mask, colour.green) |
         place(visual->blue_mask, colour.blue) | (depthBits & ~colourBits & 0xffffffffUL);
}
#endif

}  // namespace

ThemeBackground::ThemeBackground(GtkWindow* window, WebKitWebView* view)
    : m_window(window),
      m_view(view),
      m_css(GObjectPtr<GtkCssProvider>::adopt(gtk_css_provider_new())) {
  // The provider serves the whole display, so this class is what confines the rule to this window.
  gtk_widget_add_css_class(GTK_WIDGET(window), WINDOW_CLASS);
  gtk_style_context_add_provider_for_display(gtk_widget_get_display(GTK_WIDGET(window)),
                                             GTK_STYLE_PROVIDER(m_css.get()),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  for (const char* setting : {"notify::gtk-application-prefer-dark-theme", "notify::gtk-theme-name"}) {
    m_schemeHandlers.push_back(g_signal_connect_swapped(
        gtk_settings_get_default(), setting,
        G_CALLBACK(+[](ThemeBackground* self) { self->apply(); }), this));
  }
  // The native window exists only once the window is realized, which presenting it does just
  // before it is mapped.
  m_realizeHandler = g_signal_connect_swapped(
      window, "realize", G_CALLBACK(+[](ThemeBackground* self) { self->applyToNativeWindow(); }),
      this);
  apply();
}

// The handlers hold a bare pointer to this object, and the settings object and the window live on,
// so each must be disconnected here.
ThemeBackground::~ThemeBackground() {
  for (const gulong handler : m_schemeHandlers) {
    g_signal_handler_disconnect(gtk_settings_get_default(), handler);
  }
  g_signal_handler_disconnect(m_window, m_realizeHandler);
  gtk_style_context_remove_provider_for_display(gtk_widget_get_display(GTK_WIDGET(m_window)),
                                                GTK_STYLE_PROVIDER(m_css.get()));
}

void ThemeBackground::apply() {
  const auto colour = app::pageBackground(currentScheme());
  const GdkRGBA rgba{colour.red / 255.0F, colour.green / 255.0F, colour.blue / 255.0F, 1.0F};
  webkit_web_view_set_background_color(m_view, &rgba);
  const std::string css =
      std::string("window.") + WINDOW_CLASS + " { background-color: " + cssColour(colour) + "; }";
  // Loading replaces the provider's previous rule, so repeated calls do not pile up.
  gtk_css_provider_load_from_data(m_css.get(), css.c_str(), static_cast<gssize>(css.size()));
  applyToNativeWindow();
}

void ThemeBackground::applyToNativeWindow() {
#ifdef GDK_WINDOWING_X11
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(m_window));
  // No surface exists before the window is realized, and under Wayland it is not an X11 one.
  if (surface == nullptr || !GDK_IS_X11_SURFACE(surface)) return;
  Display* display = gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface));
  const Window native = gdk_x11_surface_get_xid(surface);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, native, &attributes) == 0) return;
  // Sets only what the server fills in from now on; it does not repaint what is already shown.
  XSetWindowBackground(display, native,
                       nativePixel(attributes, app::pageBackground(currentScheme())));
#endif
}

}  // namespace velmora::shell
