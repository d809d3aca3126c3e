#pragma once

#include <chrono>
#include <functional>

namespace velmora::shell {

// Runs task on the GTK thread (the default main context), soon; callable from any thread. The
// closure travels with its deleter, so it is freed even when the loop has ended.
void runOnGtkThread(std::function<void()> task);

// Runs task on the GTK thread once `delay` has passed. Call it on the GTK thread.
void runOnGtkThreadAfter(std::chrono::milliseconds delay, std::function<void()> task);

}  // namespace velmora::shell
