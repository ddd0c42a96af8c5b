/*
 * Checks the directory for an entry whose name starts with "renderD". A directory that is missing
 * or cannot be read counts as having none.
 */
#include "gpu_render_node.hpp"

#include <string>

namespace shell::linux_gpu {

bool has_render_node(const std::filesystem::path& dri) {
  std::error_code error;
  std::filesystem::directory_iterator entries(dri, error);
  if (error) return false;
  for (const auto& entry : entries) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace shell::linux_gpu
