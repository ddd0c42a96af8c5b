// Packs a folder into one file that the executable links in: a header, a sorted index
// of keys ("/" + relative path) with offsets and sizes, then the files' bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes the value's bytes lowest first, so the packed file is little-endian whatever the host
// byte order is.
void put_u32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
void put_u64(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

// Exit code 2 means wrong arguments and 1 means a missing folder or failed write.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pack_assets <folder> <output>\n");
    return 2;
  }
  fs::path root = argv[1];
  if (!fs::is_directory(root)) {
    std::fprintf(stderr, "pack_assets: %s is not a folder (build the front end first)\n", argv[1]);
    return 1;
  }
  struct Entry {
    std::string key;
    std::string data;
  };
  std::vector<Entry> entries;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    if (!item.is_regular_file()) continue;
    std::ifstream file(item.path(), std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // generic_string uses "/" separators, so keys look the same on every platform, for example
    // "/js/app.js".
    entries.push_back({"/" + fs::relative(item.path(), root).generic_string(), std::move(data)});
  }
  // Keys are sorted byte by byte, so the index order does not depend on directory iteration order.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });

  // Each index entry is a u32 key length, the key, a u64 offset and a u64 size. Offsets count from
  // the start of the data section, so sizes 10 and 5 give offsets 0 and 10.
  std::string index;
  std::uint64_t offset = 0;
  for (const auto& entry : entries) {
    put_u32(index, static_cast<std::uint32_t>(entry.key.size()));
    index += entry.key;
    put_u64(index, offset);
    put_u64(index, entry.data.size());
    offset += entry.data.size();
  }
  // The header is 20 bytes: an 8-byte tag, a u32 entry count and a u64 index length.
  std::string header = "SHASSET1";
  put_u32(header, static_cast<std::uint32_t>(entries.size()));
  put_u64(header, index.size());

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << header << index;
  for (const auto& entry : entries) out << entry.data;
  // A single check after all writes covers both a failed open and a failed write.
  if (!out) {
    std::fprintf(stderr, "pack_assets: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
