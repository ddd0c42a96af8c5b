#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../../app_handle.hpp"

namespace shell::plugins {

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

// Shows the platform's file dialog, modal to the window with `parent_label` when it
// exists, and returns at once; `done` runs on the UI thread once the user has answered.
// UI thread only.
void show_file_chooser(const AppPtr& app, const std::string& parent_label,
                       const FileDialogRequest& request, FileDialogDone done);

}  // namespace shell::plugins
