#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "context.hpp"

namespace shell {

// The asset set as the build packs it (see tools/pack_assets.cpp), read in place from
// the executable's read-only data.
class PackedAssets final : public AssetProvider {
 public:
  static Result<std::shared_ptr<PackedAssets>> open(std::span<const std::uint8_t> pack);

  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const override;
  std::size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, std::span<const std::uint8_t>, std::less<>> entries_;
};

}  // namespace shell
