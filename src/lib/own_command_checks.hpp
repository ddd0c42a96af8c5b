#pragma once

#include "shell/acl/own_command_guard.hpp"
#include "shell/app_handle.hpp"

namespace murvel {

// The guard for the paths and URLs a page hands our own commands: the app's data and
// configuration folders, the recorder's drive, and what the user chose in this session.
shell::acl::OwnCommandGuard own_command_guard(const shell::AppHandle& app);

}  // namespace murvel
