#pragma once

#include <filesystem>

namespace shell::linux_gpu {

// Whether the machine offers a GPU render node (a "renderD<N>" device under `dri`). Without
// one, GL is Mesa's software rasteriser, and WebKit's accelerated compositing costs more than
// it gains: pages first paint seconds later and hold more memory than painted without it.
bool has_render_node(const std::filesystem::path& dri = "/dev/dri");

}  // namespace shell::linux_gpu
