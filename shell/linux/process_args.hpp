#pragma once

#include <string>
#include <vector>

namespace shell::linux_process {

// The running program's command line, program path first.
std::vector<std::string> own_arguments();
// The path of the running executable.
std::string own_executable();

}  // namespace shell::linux_process
