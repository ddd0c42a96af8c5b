#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/desktop.hpp"

namespace testing_support {

// A desktop without a display: links it was asked to open are listed, the clipboard is a
// string, and a file dialog answers `chosen` at once.
class RecordingDesktop : public shell::Desktop {
 public:
  shell::Result<void> open_outside(const std::string& uri) override {
    opened.push_back(uri);
    return {};
  }
  shell::Result<void> reveal_item(const std::filesystem::path& item) override {
    revealed.push_back(item);
    return {};
  }
  void write_clipboard_text(const std::string& text) override { clipboard = text; }
  void read_clipboard_text(std::function<void(std::optional<std::string>)> done) override {
    done(clipboard);
  }
  void choose_files(const std::string&, const shell::FileDialogRequest&,
                    shell::FileDialogDone done) override {
    done(chosen);
  }
  std::optional<shell::Monitor> primary_monitor() override { return std::nullopt; }

  std::vector<std::string> opened;
  std::vector<std::filesystem::path> revealed;
  std::optional<std::string> clipboard;
  std::vector<std::filesystem::path> chosen;
};

}  // namespace testing_support
