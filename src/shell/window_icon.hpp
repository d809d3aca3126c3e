#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <string>

namespace velmora::shell {

// Gives the window its icon once the page's first load has finished, when the GTK thread is
// idle. The toolkit looks the name up in the icon theme and decodes the icon at several sizes
// as soon as a window that has an icon name is realized: tens of milliseconds on the GTK thread
// that would otherwise hold back the window's mapping. A window that goes away before
// then is left alone.
void setIconOnceLoaded(GtkWindow* window, WebKitWebView* view, const std::string& iconName);

}  // namespace velmora::shell
