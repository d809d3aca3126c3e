#pragma once

#include <gio/gio.h>

#include "shell/gobject_ptr.hpp"

namespace velmora::shell {

// Keeps GTK's dark preference, and with it the page's prefers-color-scheme, in step with the
// desktop's light/dark preference as the desktop settings portal reports it: read once at start
// and again on every change. Without a session bus or a portal that answers, GTK's own setting
// stays as it is. Lives on the GTK thread, after GTK has been initialised.
class ColorSchemeFollower {
 public:
  ColorSchemeFollower();
  ColorSchemeFollower(const ColorSchemeFollower&) = delete;
  ColorSchemeFollower& operator=(const ColorSchemeFollower&) = delete;
  ~ColorSchemeFollower();

 private:
  static void onBus(GObject* source, GAsyncResult* result, gpointer self);
  static void onRead(GObject* source, GAsyncResult* result, gpointer self);
  static void onSettingChanged(GDBusConnection* bus, const char* sender, const char* path,
                               const char* interface, const char* signal, GVariant* parameters,
                               gpointer self);
  void read(const char* method);
  static void apply(GVariant* value);

  GObjectPtr<GCancellable> m_cancellable;
  GObjectPtr<GDBusConnection> m_bus;
  guint m_subscription = 0;
  bool m_triedOldRead = false;
};

}  // namespace velmora::shell
