#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace shell {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot; "*" for every file
};

// What the page asked a file dialog for.
struct FileDialogRequest {
  enum class Kind { Save, OpenFiles, OpenFolders };
  Kind kind = Kind::OpenFiles;
  bool multiple = false;
  std::optional<std::string> title;
  std::optional<std::string> default_path;
  std::vector<FileFilter> filters;
};

// The chosen paths; none when the user cancelled.
using FileDialogDone = std::function<void(std::vector<std::filesystem::path>)>;

}  // namespace shell
