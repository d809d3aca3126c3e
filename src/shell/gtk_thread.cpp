#include "shell/gtk_thread.hpp"

#include <glib.h>

#include <utility>

namespace velmora::shell {
namespace {

using Task = std::function<void()>;

gboolean runOnce(gpointer data) {
  (*static_cast<Task*>(data))();
  return G_SOURCE_REMOVE;
}

void deleteTask(gpointer data) { delete static_cast<Task*>(data); }

}  // namespace

void runOnGtkThread(std::function<void()> task) {
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, runOnce, new Task(std::move(task)),
                             deleteTask);
}

void runOnGtkThreadAfter(std::chrono::milliseconds delay, std::function<void()> task) {
  g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(delay.count()), runOnce,
                     new Task(std::move(task)), deleteTask);
}

}  // namespace velmora::shell
