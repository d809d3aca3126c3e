#include "shell/window_icon.hpp"

namespace velmora::shell {
namespace {

constexpr const char* PENDING_ICON_KEY = "velmora-pending-icon-name";

gboolean applyIcon(gpointer window) {
  const auto* name =
      static_cast<const char*>(g_object_get_data(G_OBJECT(window), PENDING_ICON_KEY));
  if (name != nullptr) {
    gtk_window_set_icon_name(GTK_WINDOW(window), name);
    g_object_set_data(G_OBJECT(window), PENDING_ICON_KEY, nullptr);
  }
  return G_SOURCE_REMOVE;
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer window) {
  // A failed load finishes too, so the icon never waits for a page that does not come.
  if (event != WEBKIT_LOAD_FINISHED) {
    return;
  }
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(onLoadChanged), window);
  g_idle_add_full(G_PRIORITY_LOW, applyIcon, g_object_ref(window), g_object_unref);
}

}  // namespace

void setIconOnceLoaded(GtkWindow* window, WebKitWebView* view, const std::string& iconName) {
  g_object_set_data_full(G_OBJECT(window), PENDING_ICON_KEY, g_strdup(iconName.c_str()), g_free);
  // Tied to the window: the handler goes away with it if the page never loads.
  g_signal_connect_object(view, "load-changed", G_CALLBACK(onLoadChanged), window,
                          G_CONNECT_DEFAULT);
}

}  // namespace velmora::shell
