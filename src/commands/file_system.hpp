#pragma once

#include <filesystem>
#include <string>

#include "shell/result.hpp"

namespace murvel {

// The path's final name with every link, junction and "." or ".." resolved; the path must
// exist. Windows answers the extended-length form ("\\?\C:\..."). The error is the
// system's own text.
shell::Result<std::filesystem::path> canonical_path(const std::filesystem::path& path);

// True when the path's last component is a symbolic link (or, on Windows, any reparse
// point), whether or not it leads anywhere.
bool is_link(const std::filesystem::path& path);

// The system's text for "too many levels of symbolic links".
std::string link_refused_text();

}  // namespace murvel
