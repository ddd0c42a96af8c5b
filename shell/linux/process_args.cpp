/*
 * Reads the running program's command line and its installed path from /proc, with $APPIMAGE
 * taking priority for the path. installed_path_of removes the kernel's " (deleted)" mark, so that
 * a program replaced by an update still names the path that a restart will run.
 */
#include "process_args.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace shell::linux_process {

std::vector<std::string> own_arguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::string current;
  // Each NUL ends an argument and empty ones are kept: "a\0\0b\0" gives {"a","","b"}. The final
  // push keeps a last piece that has no NUL after it.
  for (char c : all) {
    if (c == '\0') {
      args.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) args.push_back(std::move(current));
  return args;
}

std::string installed_path_of(std::string link_target) {
  constexpr std::string_view kDeleted = " (deleted)";
  std::error_code error;
  // The suffix is removed only when no file has the full name, so "/opt/app (deleted)" becomes
  // "/opt/app", while a file truly named that way keeps its name.
  if (link_target.ends_with(kDeleted) && !std::filesystem::exists(link_target, error))
    link_target.resize(link_target.size() - kDeleted.size());
  return link_target;
}

std::string installed_program() {
  // An AppImage runs from a read-only mount of itself; the image file is the program.
  if (const char* image = std::getenv("APPIMAGE"); image && *image) return image;
  std::error_code error;
  auto target = std::filesystem::read_symlink("/proc/self/exe", error);
  // Answers an empty string when the link cannot be read.
  return error ? std::string() : installed_path_of(target.string());
}

}  // namespace shell::linux_process
