#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace murvel {

// The volume label a FAT12/16/32 boot sector carries, without its padding; none when the
// sector is not FAT's or carries no label ("NO NAME").
std::optional<std::string> fat_label_from_boot_sector(std::string_view sector);

// The same, read from the first sector of a device or image file; none when unreadable.
std::optional<std::string> read_fat_label(const std::filesystem::path& device);

}  // namespace murvel
