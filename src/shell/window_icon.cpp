#include "shell/window_icon.hpp"

#include <utility>

namespace velmora::shell {
namespace {

struct PendingIcon {
  GWeakRef window;
  std::string iconName;
};

void freePendingIcon(gpointer data) {
  auto* pending = static_cast<PendingIcon*>(data);
  g_weak_ref_clear(&pending->window);
  delete pending;
}

gboolean applyIcon(gpointer data) {
  auto* pending = static_cast<PendingIcon*>(data);
  if (auto* window = static_cast<GtkWindow*>(g_weak_ref_get(&pending->window))) {
    gtk_window_set_icon_name(window, pending->iconName.c_str());
    g_object_unref(window);
  }
  return G_SOURCE_REMOVE;
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  // A failed load finishes too, so the icon never waits for a page that does not come.
  if (event != WEBKIT_LOAD_FINISHED) {
    return;
  }
  auto* pending = static_cast<PendingIcon*>(data);
  auto* handOver = new PendingIcon{};
  g_weak_ref_init(&handOver->window, nullptr);
  if (auto* window = g_weak_ref_get(&pending->window)) {
    g_weak_ref_set(&handOver->window, window);
    g_object_unref(window);
  }
  handOver->iconName = std::move(pending->iconName);
  // Disconnecting frees `pending`; only the copy handed to the idle source lives on.
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(onLoadChanged), data);
  g_idle_add_full(G_PRIORITY_LOW, applyIcon, handOver, freePendingIcon);
}

}  // namespace

void setIconOnceLoaded(GtkWindow* window, WebKitWebView* view, std::string iconName) {
  auto* pending = new PendingIcon{};
  g_weak_ref_init(&pending->window, window);
  pending->iconName = std::move(iconName);
  g_signal_connect_data(view, "load-changed", G_CALLBACK(onLoadChanged), pending,
                        [](gpointer data, GClosure*) { freePendingIcon(data); },
                        G_CONNECT_DEFAULT);
}

}  // namespace velmora::shell
