#pragma once

// How the web engine paints the page, chosen before the engine starts: it reads this setting
// once per process, from the environment, which its web process inherits from the program.
// Header-only, so that the start-up benchmark's floor program makes the same choice.

#include <glib.h>

namespace velmora::shell {

// Has the page's tiles painted on the processor; the engine still composites them on the
// graphics card where there is one. The page is a few controls and lines of text, which the
// processor paints in milliseconds. Painted on the graphics card, each kind of shape the page
// draws first needs a shader compiled, and on a machine that renders in software (no graphics
// driver, a virtual machine, a remote display) that held the first paint back by more than a
// second. A choice already made in the environment stays.
inline constexpr const char* PAINT_ON_PROCESSOR_VARIABLE = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

inline void paintPageOnProcessor() { g_setenv(PAINT_ON_PROCESSOR_VARIABLE, "1", FALSE); }

}  // namespace velmora::shell
