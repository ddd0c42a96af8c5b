// The embedded asset pack, as a damaged or crafted build would hand it over.
#include <span>

#include "fuzz_input.hpp"
#include "shell/packed_assets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto assets = shell::PackedAssets::open(std::span<const std::uint8_t>(data, size));
  if (!assets) return 0;
  for (const char* key : {"/index.html", "/a", ""}) {
    if (auto bytes = (*assets)->get(key); bytes && bytes->size() > size) __builtin_trap();
  }
  return 0;
}
