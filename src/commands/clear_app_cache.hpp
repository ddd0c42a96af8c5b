#pragma once

#include <string>

#include "shell/app_folders.hpp"
#include "shell/result.hpp"

namespace murvel {

// Empties the "cache" folder of the application-data folder; does nothing when it does
// not exist.
shell::Result<void> clear_app_cache(const std::string& identifier,
                                    const shell::GetEnv& env = shell::process_env);

}  // namespace murvel
