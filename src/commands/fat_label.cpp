#include "fat_label.hpp"

#include <fstream>

namespace murvel {

std::optional<std::string> fat_label_from_boot_sector(std::string_view sector) {
  if (sector.size() < 512) return std::nullopt;
  if (static_cast<unsigned char>(sector[510]) != 0x55 ||
      static_cast<unsigned char>(sector[511]) != 0xAA)
    return std::nullopt;
  // FAT12/16 keep the extended boot record at 0x26, FAT32 at 0x42; its signature byte is
  // 0x28 or 0x29 and only 0x29 carries a label. The type text tells which layout applies.
  size_t record;
  if (sector.substr(0x52, 5) == "FAT32") {
    record = 0x42;
  } else if (sector.substr(0x36, 3) == "FAT") {
    record = 0x26;
  } else {
    return std::nullopt;
  }
  if (static_cast<unsigned char>(sector[record]) != 0x29) return std::nullopt;
  std::string label(sector.substr(record + 5, 11));
  while (!label.empty() && (label.back() == ' ' || label.back() == '\0')) label.pop_back();
  if (label.empty() || label == "NO NAME") return std::nullopt;
  return label;
}

std::optional<std::string> read_fat_label(const std::filesystem::path& device) {
  std::ifstream in(device, std::ios::binary);
  if (!in) return std::nullopt;
  std::string sector(512, '\0');
  if (!in.read(sector.data(), static_cast<std::streamsize>(sector.size()))) return std::nullopt;
  return fat_label_from_boot_sector(sector);
}

}  // namespace murvel
