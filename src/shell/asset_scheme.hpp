#pragma once

#include <webkit/webkit.h>

namespace velmora::shell {

// Serves the embedded page under velmora://app/ on `context`, with the content security policy
// on every response, and marks the scheme secure.
void registerAssetScheme(WebKitWebContext* context);

}  // namespace velmora::shell
