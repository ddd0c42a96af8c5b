#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "commands/recorder_drives.hpp"

namespace murvel {

// One line of /proc/self/mountinfo, with its escapes undone.
struct MountEntry {
  std::string mount_point;
  std::string fs_type;
  std::string source;
};

// Malformed lines are skipped: the kernel writes this file, but a line we cannot read must
// not hide the others.
std::vector<MountEntry> parse_mountinfo(std::string_view text);

// The volumes mounted in this process's namespace, labelled from udev's by-label links (a
// user needs no rights on the device for them) or, for FAT, from the device's boot sector
// when it is readable. Sorted by mount point.
class MountedVolumes : public VolumeSource {
 public:
  MountedVolumes(std::filesystem::path mountinfo, std::filesystem::path by_label_folder);
  std::vector<Volume> volumes() const override;

 private:
  std::filesystem::path mountinfo_;
  std::filesystem::path by_label_folder_;
};

// udev writes characters unsafe in a file name as "\xHH".
std::string decode_udev_name(std::string_view name);

}  // namespace murvel
