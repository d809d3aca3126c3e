#pragma once

#include <gio/gio.h>

#include <functional>
#include <optional>
#include <string>

#include "shell/gobject_ptr.hpp"

namespace velmora::shell {

// How starting the other program ended: none on success, else the system's reason.
using OpenDone = std::function<void(std::optional<std::string> failure)>;

// Starts the system's default handler for url without waiting for it to start, and calls done
// on the calling thread's main context (the GTK thread's) once it has started or has failed.
// Call it on the GTK thread. The caller has checked the scheme.
void openWithDefaultHandler(const std::string& url, OpenDone done);

// The launch context for the programs that this one starts: this process's environment less the
// settings it makes for its own web engine (paintPageOnProcessor, runPageScriptInterpreted),
// which another program's engine must not inherit: a browser would run its script without its
// compilers and paint on the processor.
[[nodiscard]] GObjectPtr<GAppLaunchContext> launchContextForOtherPrograms();

}  // namespace velmora::shell
