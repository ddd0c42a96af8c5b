#pragma once

#include <webkit2/webkit2.h>

#include <functional>

namespace shell {
struct Context;
}

namespace shell::gtk {

// Serves the embedded front end on the app's own scheme, as a secure, CORS-enabled
// origin (WebKitGTK skips custom schemes for top-level loads otherwise). A POST to the
// bridge's upload path goes to `on_ipc_upload`, which must answer the request. The context
// must outlive the web context.
void register_asset_scheme(WebKitWebContext* web_context, const Context& context,
                           std::function<void(WebKitURISchemeRequest*)> on_ipc_upload);

}  // namespace shell::gtk
