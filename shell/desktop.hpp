#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "file_dialog.hpp"
#include "result.hpp"
#include "window.hpp"

namespace shell {

// What the desktop offers besides windows, as the platform backend provides it.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // Hands a URL or a path to the system's default handler; may wait on it, so call it
  // from a worker. Any thread.
  virtual Result<void> open_outside(const std::string& uri) = 0;

  // Shows the file or folder selected in the system's file manager (its folder opened where
  // that cannot be done); may wait on the desktop, so call it from a worker. Any thread.
  virtual Result<void> reveal_item(const std::filesystem::path& item) = 0;

  // The clipboard's text. UI thread only; `done` runs on the UI thread, with none when the
  // clipboard holds no text.
  virtual void write_clipboard_text(const std::string& text) = 0;
  virtual void read_clipboard_text(std::function<void(std::optional<std::string>)> done) = 0;

  // Shows the platform's file dialog, modal to the window with `parent_label` when it
  // exists, and returns at once; `done` runs on the UI thread once the user has answered.
  // UI thread only.
  virtual void choose_files(const std::string& parent_label, const FileDialogRequest& request,
                            FileDialogDone done) = 0;

  // UI thread only.
  virtual std::optional<Monitor> primary_monitor() = 0;
};

}  // namespace shell
