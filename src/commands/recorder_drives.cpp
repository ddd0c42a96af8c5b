/*
 * Picks the recorder's volumes by label: is_recorder_label first requires exactly six bytes, then
 * upper-cases ASCII letters byte by byte, so "Murvel" matches but "MURVEL " does not;
 * recorder_roots keeps matching roots in source order, dropping repeats.
 */
#include "recorder_drives.hpp"

#include <algorithm>

namespace murvel {

bool is_recorder_label(std::string_view label) {
  constexpr std::string_view name = "MURVEL";
  if (label.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = label[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != name[i]) return false;
  }
  return true;
}

std::vector<std::string> recorder_roots(const VolumeSource& source) {
  std::vector<std::string> roots;
  for (const auto& volume : source.volumes()) {
    // A volume without a readable label can never be the recorder.
    if (!volume.label || !is_recorder_label(*volume.label)) continue;
    // A bind mount shows the same root twice.
    if (std::find(roots.begin(), roots.end(), volume.root) == roots.end())
      roots.push_back(volume.root);
  }
  return roots;
}

}  // namespace murvel
