#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <optional>
#include <string>

namespace velmora::shell {

// Receives the views' first states as one JSON object, or none when they are not to be had.
using StartStatesAnswer = std::function<void(std::optional<std::string> statesJson)>;

// Asks for the views' first states; answers exactly once, on the GTK thread, now or later.
using StartStatesSource = std::function<void(StartStatesAnswer answer)>;

// Serves the embedded page under velmora://app/ on `context`, with the content security policy
// on every response, and marks the scheme secure. The start page is answered once `startStates`
// has answered, with the states inside it when there are any.
void registerAssetScheme(WebKitWebContext* context, StartStatesSource startStates);

}  // namespace velmora::shell
