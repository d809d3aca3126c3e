#include "shell/gtk_thread.hpp"

#include <glib.h>

#include <utility>

namespace velmora::shell {

void runOnGtkThread(std::function<void()> task) {
  auto* closure = new std::function<void()>(std::move(task));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      closure, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace velmora::shell
