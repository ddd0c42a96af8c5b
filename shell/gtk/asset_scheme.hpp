#pragma once

namespace shell::gtk {

class GtkApp;

// Serves the embedded front end on the app's own scheme, as a secure, CORS-enabled
// origin (WebKitGTK skips custom schemes for top-level loads otherwise).
void register_asset_scheme(GtkApp& app);

}  // namespace shell::gtk
