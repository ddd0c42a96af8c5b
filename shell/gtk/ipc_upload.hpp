#pragma once

#include <webkit2/webkit2.h>

#include <memory>

#include "../backend.hpp"

namespace shell::gtk {

// Takes a call the bridge sent as a request body. The sender is the window whose web view
// made the request, never what the body claims; the body is read on the core's IPC
// thread, and the request is answered (empty, or an error) once it has been read.
// UI thread only.
void receive_ipc_upload(WebKitURISchemeRequest* request, const std::shared_ptr<BackendHost>& host);

}  // namespace shell::gtk
