#include "xdg_autostart.hpp"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "shell/linux/process_args.hpp"

namespace shell {
namespace fs = std::filesystem;

namespace {

std::string trimmed(std::string text) {
  auto first = text.find_first_not_of(" \t\r");
  auto last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Reads the keys of the [Desktop Entry] group that switch an entry off.
bool switched_off(std::istream& file) {
  bool in_entry = false;
  std::string line;
  while (std::getline(file, line)) {
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      in_entry = line == "[Desktop Entry]";
      continue;
    }
    if (!in_entry) continue;
    auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    auto key = trimmed(line.substr(0, equals));
    auto value = trimmed(line.substr(equals + 1));
    if (key == "Hidden" && value == "true") return true;
    if (key == "X-GNOME-Autostart-enabled" && value == "false") return true;
  }
  return false;
}

std::string one_line(std::string text) {
  for (auto& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

XdgAutostart::XdgAutostart(fs::path entry, std::string app_name, fs::path executable)
    : entry_(std::move(entry)),
      app_name_(std::move(app_name)),
      executable_(std::move(executable)) {}

Result<bool> XdgAutostart::is_enabled() const {
  std::error_code error;
  if (!fs::exists(entry_, error)) {
    if (error) return make_error("Failed to read " + entry_.string() + ": " + error.message());
    return false;
  }
  std::ifstream file(entry_);
  if (!file) return make_error("Failed to read " + entry_.string());
  return !switched_off(file);
}

Result<void> XdgAutostart::enable() const {
  auto exec = desktop_exec_argument(executable_.string());
  if (!exec) return make_error("The executable path cannot be written into an autostart entry");
  std::error_code error;
  fs::create_directories(entry_.parent_path(), error);
  if (error)
    return make_error("Failed to create " + entry_.parent_path().string() + ": " + error.message());

  std::ostringstream text;
  text << "[Desktop Entry]\n"
       << "Type=Application\n"
       << "Name=" << one_line(app_name_) << "\n"
       << "Exec=" << *exec << "\n"
       << "Terminal=false\n"
       << "X-GNOME-Autostart-enabled=true\n";
  // Written beside the entry and renamed over it, so a session starting meanwhile never
  // reads half an entry.
  auto partial = entry_;
  partial += ".partial-" + std::to_string(::getpid());
  {
    std::ofstream file(partial, std::ios::trunc);
    file << text.str();
    if (!file.flush()) {
      fs::remove(partial, error);
      return make_error("Failed to write " + partial.string());
    }
  }
  fs::rename(partial, entry_, error);
  if (error) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return make_error("Failed to write " + entry_.string() + ": " + error.message());
  }
  return {};
}

Result<void> XdgAutostart::disable() const {
  std::error_code error;
  fs::remove(entry_, error);
  if (error) return make_error("Failed to remove " + entry_.string() + ": " + error.message());
  return {};
}

Result<XdgAutostart> xdg_autostart_for(const std::string& identifier, const std::string& app_name,
                                       const GetEnv& env) {
  auto folders = resolve_app_folders(identifier, env);
  if (!folders) return make_error(folders.error());
  // The program as installed: an AppImage's own file rather than its temporary mount.
  auto executable = linux_process::installed_program();
  if (executable.empty()) return make_error("Failed to find the running executable");
  auto entry = folders->config.parent_path() / "autostart" / (identifier + ".desktop");
  return XdgAutostart(std::move(entry), app_name, std::move(executable));
}

std::optional<std::string> desktop_exec_argument(std::string_view path) {
  if (path.find_first_of("\n\r") != std::string_view::npos) return std::nullopt;
  constexpr std::string_view reserved = " \t\"'\\><~|&;$*?#()`";
  bool quoted = path.find_first_of(reserved) != std::string_view::npos;
  std::string argument;
  if (quoted) argument += '"';
  for (char c : path) {
    // The four characters that quoting escapes are reserved, so they only occur quoted.
    // The value is read as an escaped string before it is unquoted, so every backslash
    // of the quoted form is doubled once more. "%" would start a field code.
    if (c == '%')
      argument += "%%";
    else if (c == '"' || c == '`' || c == '$')
      argument += std::string("\\\\") + c;
    else if (c == '\\')
      argument += "\\\\\\\\";
    else
      argument += c;
  }
  if (quoted) argument += '"';
  return argument;
}

}  // namespace shell
