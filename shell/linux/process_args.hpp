#pragma once

#include <string>
#include <vector>

namespace shell::linux_process {

// The running program's command line, program path first.
std::vector<std::string> own_arguments();

// The program as installed: the AppImage file when running from one, else the path the
// executable was started from. An update replaces this file, and a restart runs it.
std::string installed_program();

// The path a /proc/<pid>/exe link names. Once the file there has been replaced, the kernel
// adds " (deleted)" to it; the path itself still names the program as installed.
std::string installed_path_of(std::string link_target);

}  // namespace shell::linux_process
