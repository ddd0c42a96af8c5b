#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "commands/output_path.hpp"
#include "temp_folder.hpp"

namespace testing_support {

// A user's home with Desktop and Documents, a folder outside it, and the paths the save
// dialog "returned" in this session.
struct ExportFolders {
  TempFolder root;
  std::filesystem::path home = root.folder("home");
  std::filesystem::path desktop = home / "Desktop";
  std::filesystem::path documents = root.folder("home/Documents");
  std::filesystem::path outside = root.folder("srv");
  std::set<std::filesystem::path> chosen;

  murvel::OutputPathRules rules() const {
    return {murvel::KnownFolders{desktop, documents, home},
            [this](const std::filesystem::path& candidate) { return chosen.contains(candidate); }};
  }

  // Every name in the folder, temporary files included.
  static std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
      names.insert(entry.path().filename().string());
    return names;
  }
};

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace testing_support
