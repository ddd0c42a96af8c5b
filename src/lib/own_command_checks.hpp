#pragma once

#include "shell/acl/own_command_guard.hpp"
#include "shell/app_handle.hpp"
#include "shell/plugin.hpp"

namespace murvel {

// The guard for the paths and URLs a page hands our own commands: the app's data and
// configuration folders, the recorder's drive, and what the user chose in this session.
shell::acl::OwnCommandGuard own_command_guard(const shell::AppHandle& app);

// Where the recorder's drive may appear, from the scopes document's named lists: its
// mount points ("recorderDrives") and, on Windows, the drive letters ("driveLetters").
shell::Scope recorder_drive_scope(const shell::ScopeLists& lists);

}  // namespace murvel
