/*
 * Lists mounted volumes on Linux, with labels, for finding the recorder. volumes() rereads the
 * mountinfo file on each call and keeps only mounts whose source is an absolute path. It labels
 * each one from a map of resolved device to label built from the by-label links, falling back to
 * the boot sector for FAT types. The result is sorted by mount point. system_volumes wires in the
 * kernel's and udev's paths, and test builds can override the mountinfo path.
 */
#include "mounted_volumes.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "commands/fat_label.hpp"

namespace murvel {

namespace fs = std::filesystem;

namespace {

// mountinfo escapes blank, tab, newline and backslash as three octal digits.
std::string unescape_octal(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // A backslash not followed by three octal digits is copied unchanged.
    if (field[i] == '\\' && i + 3 < field.size()) {
      auto digits = field.substr(i + 1, 3);
      if (digits.size() == 3 &&
          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        // For example, "\040" gives 4 × 8 = 32, a blank.
        out.push_back(
            static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0')));
        i += 3;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

std::vector<std::string_view> split_blanks(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < line.size()) {
    // A run of blanks counts as one separator.
    size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    fields.push_back(line.substr(start, end - start));
    at = end;
  }
  return fields;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string canonical_or_empty(const fs::path& path) {
  std::error_code error;
  auto canonical = fs::canonical(path, error);
  return error ? std::string() : canonical.string();
}

// Device path -> label, from the links udev keeps for labelled volumes.
std::map<std::string, std::string> labels_by_device(const fs::path& folder) {
  std::map<std::string, std::string> labels;
  std::error_code error;
  // A missing folder gives an empty map. An error while stepping ends the scan with whatever has
  // been gathered.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Each link is resolved to the device node it points at, so it compares equal to the resolved
    // mount source. If two links resolve to one device, emplace keeps the first.
    auto device = canonical_or_empty(it->path());
    if (!device.empty()) labels.emplace(device, decode_udev_name(it->path().filename().string()));
  }
  return labels;
}

bool is_fat(std::string_view type) {
  return type == "vfat" || type == "msdos" || type == "fat";
}

}  // namespace

std::vector<MountEntry> parse_mountinfo(std::string_view text) {
  std::vector<MountEntry> entries;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    auto fields = split_blanks(line);
    // Field 4 is the mount point, and the two fields after "-" are the type and the source.
    auto separator = std::find(fields.begin(), fields.end(), "-");
    // Six fixed fields precede the optional ones; type and source follow the separator.
    if (fields.size() < 6 || separator - fields.begin() < 6 || fields.end() - separator < 3)
      continue;
    // Fields are listed in MountEntry's order: mount point, type, source.
    entries.push_back(
        {unescape_octal(fields[4]), unescape_octal(separator[1]), unescape_octal(separator[2])});
  }
  return entries;
}

std::string decode_udev_name(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
      int high = hex_value(name[i + 2]), low = hex_value(name[i + 3]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 3;
        continue;
      }
    }
    out.push_back(name[i]);
  }
  return out;
}

MountedVolumes::MountedVolumes(fs::path mountinfo, fs::path by_label_folder)
    : mountinfo_(std::move(mountinfo)), by_label_folder_(std::move(by_label_folder)) {}

std::vector<Volume> MountedVolumes::volumes() const {
  std::ifstream in(mountinfo_);
  // An unreadable mountinfo file yields no volumes.
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  auto labels = labels_by_device(by_label_folder_);
  std::vector<Volume> volumes;
  for (const auto& mount : parse_mountinfo(text.str())) {
    // Only volumes backed by a file (a block device, or an image in tests) can be the recorder.
    if (mount.source.empty() || mount.source.front() != '/') continue;
    Volume volume{mount.mount_point, std::nullopt};
    auto device = canonical_or_empty(mount.source);
    // The lookup uses the resolved device. A source that cannot be resolved skips the map and
    // falls through to the FAT check.
    if (auto label = labels.find(device); !device.empty() && label != labels.end()) {
      volume.label = label->second;
    } else if (is_fat(mount.fs_type)) {
      // When the device cannot be read, read_fat_label gives none, and the volume stays
      // unlabelled.
      volume.label = read_fat_label(mount.source);
    }
    volumes.push_back(std::move(volume));
  }
  // A stable sort keeps mountinfo's order among entries with the same mount point.
  std::stable_sort(volumes.begin(), volumes.end(),
                   [](const Volume& a, const Volume& b) { return a.root < b.root; });
  return volumes;
}

std::unique_ptr<VolumeSource> system_volumes() {
  fs::path mountinfo = "/proc/self/mountinfo";
#ifdef SHELL_TEST_HOOKS
  // Test builds can be shown a recorder without mounting one.
  if (const char* fake = std::getenv("MURVEL_TEST_MOUNTINFO"); fake && *fake) mountinfo = fake;
#endif
  return std::make_unique<MountedVolumes>(mountinfo, "/dev/disk/by-label");
}

}  // namespace murvel
