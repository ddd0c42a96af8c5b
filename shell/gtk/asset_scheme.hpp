#pragma once

#include <webkit2/webkit2.h>

namespace shell {
struct Context;
}

namespace shell::gtk {

// Serves the embedded front end on the app's own scheme, as a secure, CORS-enabled
// origin (WebKitGTK skips custom schemes for top-level loads otherwise). The context
// must outlive the web context.
void register_asset_scheme(WebKitWebContext* web_context, const Context& context);

}  // namespace shell::gtk
