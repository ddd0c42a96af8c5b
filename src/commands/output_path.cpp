#include "commands/output_path.hpp"

#include <algorithm>
#include <system_error>

#include "commands/file_names.hpp"
#include "commands/file_system.hpp"

namespace murvel {

namespace fs = std::filesystem;

namespace {

// Whole leading components must match exactly, so /home/ann2 is not inside /home/ann.
bool starts_with_components(const fs::path& path, const fs::path& root) {
  auto root_end = root.end();
  // A trailing separator shows up as an empty last component; it says nothing.
  if (root.has_relative_path() && !root.has_filename()) --root_end;
  auto [mismatch_root, mismatch_path] =
      std::mismatch(root.begin(), root_end, path.begin(), path.end());
  return mismatch_root == root_end;
}

bool inside_any(const fs::path& candidate,
                std::initializer_list<const std::optional<fs::path>*> roots) {
  for (const auto* root : roots) {
    if (!*root) continue;
    auto canonical = canonical_path(**root);
    if (canonical && starts_with_components(candidate, *canonical)) return true;
  }
  return false;
}

// The path the file would be written at: the existing path's final name, or the
// canonical parent joined with the new file's name.
shell::Result<fs::path> candidate_of(const fs::path& requested) {
  std::error_code error;
  (void)fs::status(requested, error);
  if (!error) {
    auto canonical = canonical_path(requested);
    if (!canonical) return shell::make_error("Invalid path: " + canonical.error());
    return *canonical;
  }
  if (!requested.has_relative_path() && requested.has_root_path())
    return shell::make_error("Invalid path: no parent directory.");
  auto parent = requested.parent_path();
  (void)fs::status(parent, error);
  if (error || parent.empty()) return shell::make_error("Parent directory does not exist.");
  auto canonical_parent = canonical_path(parent);
  if (!canonical_parent) return shell::make_error("Invalid path: " + canonical_parent.error());
  auto name = requested.filename();
  if (name.empty() || name == "." || name == "..")
    return shell::make_error("Invalid path: no file name.");
  return *canonical_parent / name;
}

}  // namespace

shell::Result<fs::path> validate_output_path(const std::string& requested,
                                             const OutputPathRules& rules) {
  if (requested.empty()) return shell::make_error("Output path cannot be empty.");
  fs::path path = fs::u8path(requested);
  auto candidate = candidate_of(path);
  if (!candidate) return candidate;

  const auto& folders = rules.folders;
  if (!folders.desktop && !folders.documents && !folders.home)
    return shell::make_error("Unable to resolve any allowed output directory.");
  if (!inside_any(*candidate, {&folders.desktop, &folders.documents, &folders.home}))
    return shell::make_error(
        "Output path must be inside Desktop, Documents, or your home directory.");

  // A link as the last component would carry the write wherever it points, even when it
  // dangles: the new file would appear at the link's target.
  if (is_link(path) || is_link(*candidate))
    return shell::make_error("Invalid path: " + link_refused_text());

  bool chosen = rules.chosen_in_save_dialog && rules.chosen_in_save_dialog(*candidate);
  if (!chosen && !inside_any(*candidate, {&folders.desktop, &folders.documents}))
    return shell::make_error(
        "Output path must be chosen in the save dialog or lie inside Desktop or Documents.");
  return *candidate;
}

shell::Result<fs::path> desktop_output_path(const std::string& file_name,
                                            const KnownFolders& folders) {
  if (!folders.desktop) return shell::make_error("Unable to locate the desktop directory.");
  std::error_code error;
  fs::create_directories(*folders.desktop, error);
  if (error) return shell::make_error("Failed to prepare desktop folder: " + error.message());
  auto target = *folders.desktop / fs::u8path(file_name);
  if (is_link(target)) return shell::make_error("Invalid path: " + link_refused_text());
  return target;
}

std::string path_text(const fs::path& path) {
  auto text = path.u8string();
  return valid_utf8(std::string(text.begin(), text.end()));
}

}  // namespace murvel
