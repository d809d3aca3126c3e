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
  // Not g_main_context_invoke: it runs the task inline whenever the calling thread can acquire
  // the context, which the core thread can while no loop owns it. Before the loop that takes the
  // context from g_application_run, after it tasks would call GTK and WebKit from the core
  // thread. An idle source attached to the context is dispatched only by the thread running it.
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, runOnce, new Task(std::move(task)), deleteTask);
  g_source_attach(source, g_main_context_default());
  g_source_unref(source);
}

void runOnGtkThreadAfter(std::chrono::milliseconds delay, std::function<void()> task) {
  g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(delay.count()), runOnce,
                     new Task(std::move(task)), deleteTask);
}

}  // namespace velmora::shell
