/*
 * Reads a packed asset set: the 8-byte magic "SHASSET1", a 4-byte entry count, an 8-byte index
 * size, the index entries (4-byte key length, key, 8-byte offset, 8-byte size), and then the data
 * region. Numbers are little-endian. Entries are spans into the pack, so the pack must outlive the
 * PackedAssets, while get copies the bytes out.
 */
#include "packed_assets.hpp"

#include <cstring>

namespace shell {
namespace {

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
  // Every check compares with what is left, so no sum of read values can wrap around.
  bool read(std::uint64_t& value, std::size_t bytes) {
    if (bytes > data_.size() - position_) return false;
    value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
      value |= static_cast<std::uint64_t>(data_[position_ + i]) << (8 * i);
    position_ += bytes;
    return true;
  }
  bool read(std::string& text, std::uint64_t length) {
    if (length > data_.size() - position_) return false;
    text.assign(reinterpret_cast<const char*>(data_.data() + position_), length);
    position_ += length;
    return true;
  }
  std::size_t position() const { return position_; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
};

}  // namespace

Result<std::shared_ptr<PackedAssets>> PackedAssets::open(std::span<const std::uint8_t> pack) {
  Reader reader(pack);
  std::string magic;
  std::uint64_t count = 0, index_size = 0;
  if (!reader.read(magic, 8) || magic != "SHASSET1" || !reader.read(count, 4) ||
      !reader.read(index_size, 8)) {
    return make_error("the embedded asset set is damaged");
  }
  // This keeps data_start within the pack, so data_size below cannot wrap around.
  if (index_size > pack.size() - reader.position())
    return make_error("the embedded asset set is damaged");
  const std::uint64_t data_start = reader.position() + index_size;
  const std::uint64_t data_size = pack.size() - data_start;
  auto assets = std::make_shared<PackedAssets>();
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t key_size = 0, offset = 0, size = 0;
    std::string key;
    if (!reader.read(key_size, 4) || !reader.read(key, key_size) || !reader.read(offset, 8) ||
        !reader.read(size, 8) || offset > data_size || size > data_size - offset) {
      return make_error("the embedded asset set is damaged");
    }
    // When a key appears twice, emplace keeps the first entry.
    assets->entries_.emplace(std::move(key), pack.subspan(data_start + offset, size));
  }
  return assets;
}

std::optional<std::vector<std::uint8_t>> PackedAssets::get(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
}

}  // namespace shell
