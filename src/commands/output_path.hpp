#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "commands/known_folders.hpp"
#include "shell/result.hpp"

namespace murvel {

// Where the export commands may write. `chosen_in_save_dialog` answers whether the save
// dialog returned this path in this session; it must be callable from any thread.
struct OutputPathRules {
  KnownFolders folders;
  std::function<bool(const std::filesystem::path& canonical)> chosen_in_save_dialog;
};

// The canonical path to write a requested output path at, or the text to fail with. A
// path must name a file whose folder exists, inside Desktop, Documents or home, whose last
// component is no link, and be either the save dialog's answer or inside Desktop or
// Documents: home-wide writes would let a page replace files such as ~/.bashrc.
// Touches nothing on disk.
shell::Result<std::filesystem::path> validate_output_path(const std::string& requested,
                                                          const OutputPathRules& rules);

// The Desktop folder, created when missing, joined with `file_name` (already sanitised).
shell::Result<std::filesystem::path> desktop_output_path(const std::string& file_name,
                                                         const KnownFolders& folders);

// The path as text for the page: UTF-8, with anything unrepresentable as U+FFFD.
std::string path_text(const std::filesystem::path& path);

}  // namespace murvel
