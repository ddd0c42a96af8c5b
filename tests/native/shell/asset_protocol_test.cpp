/*
 * Checks how shell::serve_asset turns a request path into a status, MIME type, body and page flag
 * over any AssetProvider, and how shell::PackedAssets reads the packed asset format. MapAssets
 * serves as the provider with an in-memory map. pack_with builds a pack byte by byte, so each
 * header field can be set to an out-of-range value. Every damaged pack must make open fail rather
 * than yield an entry.
 */
#include "shell/asset_protocol.hpp"

#include <gtest/gtest.h>

#include <map>

#include "shell/packed_assets.hpp"

namespace {

class MapAssets final : public shell::AssetProvider {
 public:
  // std::less<> lets find take a string_view key without building a std::string.
  std::map<std::string, std::string, std::less<>> files;
  // Copies the stored text into a new byte vector; an unknown key gives nullopt, which the 404
  // cases depend on.
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const override {
    auto it = files.find(key);
    if (it == files.end()) return std::nullopt;
    return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
  }
};

std::string body(const shell::AssetResponse& response) {
  return std::string(response.body.begin(), response.body.end());
}

TEST(AssetProtocol, ResolvesPagesAssetsAndRoutes) {
  MapAssets assets;
  assets.files = {{"/index.html", "INDEX"},
                  {"/overlay.html", "OVERLAY"},
                  {"/docs/index.html", "DOCS"},
                  {"/assets/main-abc.js", "JS"},
                  {"/assets/a b.css", "CSS"}};
  struct Case {
    const char* path;
    int status;
    const char* mime;
    const char* body;
  };
  // Here "/" and "" give the root page, an extensionless page name gets .html and a folder its
  // index.html; percent escapes are decoded and a query is dropped. Other paths without an
  // extension fall back to index.html as client routes, while a missing file with an extension
  // gets a 404 in text/plain.
  const Case cases[] = {
      {"/", 200, "text/html", "INDEX"},
      {"", 200, "text/html", "INDEX"},
      {"/overlay", 200, "text/html", "OVERLAY"},
      {"/overlay.html", 200, "text/html", "OVERLAY"},
      {"/docs/", 200, "text/html", "DOCS"},
      {"/assets/main-abc.js", 200, "text/javascript", "JS"},
      {"/assets/a%20b.css", 200, "text/css", "CSS"},
      {"/app/settings", 200, "text/html", "INDEX"},
      {"/app/recordings/42?x=1", 200, "text/html", "INDEX"},
      {"/assets/missing-123.js", 404, "text/plain", nullptr},
      {"/favicon.ico", 404, "text/plain", nullptr},
  };
  for (const auto& c : cases) {
    auto response = shell::serve_asset(assets, c.path);
    EXPECT_EQ(response.status, c.status) << c.path;
    EXPECT_EQ(response.mime, c.mime) << c.path;
    if (c.body) {
      EXPECT_EQ(body(response), c.body) << c.path;
    }
    // A response counts as a page exactly when it is served as text/html, so no 404 is a page.
    EXPECT_EQ(response.is_page, std::string(c.mime) == "text/html") << c.path;
  }
}

TEST(AssetProtocol, MimeTypesByExtension) {
  // Extensions match without regard to case, and only a dot in the last path segment counts, so
  // /dir.v1/file has none.
  const std::pair<const char*, const char*> cases[] = {
      {"/a.JS", "text/javascript"},
      {"/a.svg", "image/svg+xml"},
      {"/f.woff2", "font/woff2"},
      {"/x.png", "image/png"},
      {"/noext", "application/octet-stream"},
      {"/dir.v1/file", "application/octet-stream"},
  };
  for (const auto& [path, mime] : cases) EXPECT_EQ(shell::mime_type_for(path), mime) << path;
}

// A pack as the build writes it: one entry "/a" whose place in the data is given.
std::vector<std::uint8_t> pack_with(std::uint64_t index_size, std::uint64_t offset,
                                    std::uint64_t size, std::string data = "hello") {
  // Layout: the 8 magic bytes, a 4-byte 1, the 8-byte index size, then the entry as a 4-byte name
  // length (2), the name, an 8-byte offset and an 8-byte size, then the data; every number is
  // little-endian.
  std::vector<std::uint8_t> out = {'S', 'H', 'A', 'S', 'S', 'E', 'T', '1'};
  // Appends the low `bytes` bytes of value, least significant first.
  auto put = [&](std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  put(1, 4);
  put(index_size, 8);
  put(2, 4);
  out.push_back('/');
  out.push_back('a');
  put(offset, 8);
  put(size, 8);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(PackedAssets, ReadsEntriesAndRefusesADamagedPack) {
  // Index size of the one entry: name length field, two name bytes, offset and size, 22 bytes in
  // all.
  constexpr std::uint64_t kIndex = 4 + 2 + 8 + 8;
  // The assets view the bytes they are opened on, which the program keeps for its life.
  const auto bytes = pack_with(kIndex, 1, 3);
  auto good = shell::PackedAssets::open(bytes);
  ASSERT_TRUE(good);
  auto entry = (*good)->get("/a");
  ASSERT_TRUE(entry);
  // Offset 1 and size 3 into "hello" give "ell", so offsets count from the start of the data after
  // the index.
  EXPECT_EQ(std::string(entry->begin(), entry->end()), "ell");

  std::vector<std::uint8_t> junk = {'S', 'H', 'A', 'S', 'S', 'E', 'T', '1', 5, 0, 0, 0};
  struct Case {
    const char* name;
    std::vector<std::uint8_t> pack;
  };
  // "past the end" asks for bytes 3 to 6 of 5 data bytes; in the wrapping cases offset plus size,
  // or the header plus index size, overflows 64 bits to a small number, so open must refuse them
  // without relying on the sum.
  const Case cases[] = {
      {"junk", junk},
      {"empty", {}},
      {"past the end", pack_with(kIndex, 3, 3)},
      // Offsets and sizes whose sum wraps around to a small number.
      {"offset wraps", pack_with(kIndex, ~std::uint64_t{0} - 40, 3)},
      {"size wraps", pack_with(kIndex, 2, ~std::uint64_t{0})},
      {"index wraps", pack_with(~std::uint64_t{0} - 10, 0, 3)},
      {"index past the end", pack_with(1000, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_FALSE(shell::PackedAssets::open(c.pack)) << c.name;
}

}  // namespace
