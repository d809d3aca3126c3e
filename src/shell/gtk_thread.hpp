#pragma once

#include <chrono>
#include <functional>

namespace velmora::shell {

// Runs task on the GTK thread (the thread that runs the default main context), soon; callable
// from any thread. The task is always queued, never run inline on the calling thread: also
// before the GTK loop runs and after it has ended, when no thread owns the context. The closure
// travels with its deleter, so it is freed even when the loop has ended.
void runOnGtkThread(std::function<void()> task);

// Runs task on the GTK thread once `delay` has passed. Call it on the GTK thread.
void runOnGtkThreadAfter(std::chrono::milliseconds delay, std::function<void()> task);

}  // namespace velmora::shell
