#pragma once

// How the web engine runs the page's script, chosen before the engine starts: its script engine
// reads its options once per process, from the environment, which the web process inherits from
// the program.

#include <glib.h>

namespace velmora::shell {

// Runs the page's script in the script engine's interpreter, without compiling it to machine
// code. The page's script only renders the states the core sends; the compilers' code and the
// code they generate cost the web process about ten megabytes after a scan for no visible gain.
// A choice already made in the environment stays.
inline constexpr const char* SCRIPT_COMPILER_VARIABLE = "JSC_useJIT";

inline void runPageScriptInterpreted() { g_setenv(SCRIPT_COMPILER_VARIABLE, "0", FALSE); }

}  // namespace velmora::shell
