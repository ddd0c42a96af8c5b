/*
 * Checks that shell::linux_gpu::has_render_node reports a GPU only when the folder holds a render
 * node entry (renderD128 here), and none for a card alone, an empty folder or a missing one.
 */
#include "shell/linux/gpu_render_node.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.hpp"

namespace {

struct Case {
  const char* name;
  std::vector<std::string> devices;
  bool found;
};

TEST(GpuRenderNode, FoundOnlyForARenderDevice) {
  const Case cases[] = {
      {"render node beside a card", {"card0", "renderD128"}, true},
      {"card without a render node", {"card0"}, false},
      {"empty folder", {}, false},
  };
  for (const auto& c : cases) {
    testing_support::TempFolder dri;
    // Plain one-byte files take the place of device nodes and are enough for the check.
    for (const auto& device : c.devices) std::ofstream(dri.path() / device).put('\0');
    EXPECT_EQ(shell::linux_gpu::has_render_node(dri.path()), c.found) << c.name;
  }
}

TEST(GpuRenderNode, MissingFolderMeansNone) {
  testing_support::TempFolder root;
  EXPECT_FALSE(shell::linux_gpu::has_render_node(root.path() / "dri"));
}

}  // namespace
