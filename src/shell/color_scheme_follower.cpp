#include "shell/color_scheme_follower.hpp"

#include <gtk/gtk.h>

#include <string>
#include <string_view>
#include <utility>

#include "core/app/color_scheme.hpp"

namespace velmora::shell {
namespace {

constexpr const char* PORTAL_NAME = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";
constexpr const char* SETTINGS_INTERFACE = "org.freedesktop.portal.Settings";
constexpr std::string_view APPEARANCE_NAMESPACE = "org.freedesktop.appearance";
constexpr std::string_view COLOR_SCHEME_KEY = "color-scheme";
// A portal that does not answer within this time is taken as absent.
constexpr int READ_TIMEOUT_MS = 2000;

// Asking GLib for the session bus when none is announced makes it start one of its own
// (autolaunch), which would outlive the program; without one there is simply no portal.
bool sessionBusAnnounced() {
  if (g_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  const std::string socket = std::string(g_get_user_runtime_dir()) + "/bus";
  return g_file_test(socket.c_str(), G_FILE_TEST_EXISTS);
}

bool cancelled(const GError* error) {
  return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

}  // namespace

ColorSchemeFollower::ColorSchemeFollower()
    : m_cancellable(GObjectPtr<GCancellable>::adopt(g_cancellable_new())) {
  if (!sessionBusAnnounced()) return;
  g_bus_get(G_BUS_TYPE_SESSION, m_cancellable.get(), &ColorSchemeFollower::onBus, this);
}

ColorSchemeFollower::~ColorSchemeFollower() {
  // Callbacks still queued see the cancellation and leave this object alone.
  g_cancellable_cancel(m_cancellable.get());
  if (m_subscription != 0) g_dbus_connection_signal_unsubscribe(m_bus.get(), m_subscription);
}

void ColorSchemeFollower::onBus(GObject*, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_finish(result, &error);
  if (bus == nullptr) {
    // Cancelled, or no bus to be had: either way GTK's own setting stays.
    g_error_free(error);
    return;
  }
  auto* follower = static_cast<ColorSchemeFollower*>(self);
  follower->m_bus = GObjectPtr<GDBusConnection>::adopt(bus);
  // Any sender: the portal's signals come from its unique name, not the well-known one.
  follower->m_subscription = g_dbus_connection_signal_subscribe(
      bus, nullptr, SETTINGS_INTERFACE, "SettingChanged", PORTAL_PATH, APPEARANCE_NAMESPACE.data(),
      G_DBUS_SIGNAL_FLAGS_NONE, &ColorSchemeFollower::onSettingChanged, follower, nullptr);
  follower->read("ReadOne");
}

void ColorSchemeFollower::read(const char* method) {
  g_dbus_connection_call(
      m_bus.get(), PORTAL_NAME, PORTAL_PATH, SETTINGS_INTERFACE, method,
      g_variant_new("(ss)", APPEARANCE_NAMESPACE.data(), COLOR_SCHEME_KEY.data()),
      G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, READ_TIMEOUT_MS, m_cancellable.get(),
      &ColorSchemeFollower::onRead, this);
}

void ColorSchemeFollower::onRead(GObject* source, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (reply == nullptr) {
    const bool wasCancelled = cancelled(error);
    const bool unknownMethod = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD);
    g_error_free(error);
    auto* follower = static_cast<ColorSchemeFollower*>(self);
    // Portals before version 2 know only the older Read, which wraps the value once more.
    if (!wasCancelled && unknownMethod && !std::exchange(follower->m_triedOldRead, true)) {
      follower->read("Read");
    }
    return;
  }
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  apply(value);
  g_variant_unref(value);
  g_variant_unref(reply);
}

void ColorSchemeFollower::onSettingChanged(GDBusConnection*, const char*, const char*, const char*,
                                           const char*, GVariant* parameters, gpointer) {
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) return;
  const char* space = nullptr;
  const char* key = nullptr;
  GVariant* value = nullptr;
  g_variant_get(parameters, "(&s&sv)", &space, &key, &value);
  if (space == APPEARANCE_NAMESPACE && key == COLOR_SCHEME_KEY) apply(value);
  g_variant_unref(value);
}

void ColorSchemeFollower::apply(GVariant* value) {
  // The older Read answers a variant inside the variant.
  GVariant* inner = g_variant_ref(value);
  while (g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT)) {
    GVariant* next = g_variant_get_variant(inner);
    g_variant_unref(inner);
    inner = next;
  }
  if (g_variant_is_of_type(inner, G_VARIANT_TYPE_UINT32)) {
    if (const auto scheme = app::colorSchemeFromPortal(g_variant_get_uint32(inner))) {
      g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme",
                   *scheme == app::ColorScheme::Dark ? TRUE : FALSE, nullptr);
    }
  }
  g_variant_unref(inner);
}

}  // namespace velmora::shell
