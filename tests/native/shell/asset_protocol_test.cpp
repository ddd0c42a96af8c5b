#include "shell/asset_protocol.hpp"

#include <gtest/gtest.h>

#include <map>

#include "shell/packed_assets.hpp"

namespace {

class MapAssets final : public shell::AssetProvider {
 public:
  std::map<std::string, std::string, std::less<>> files;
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
    if (c.body) EXPECT_EQ(body(response), c.body) << c.path;
    EXPECT_EQ(response.is_page, std::string(c.mime) == "text/html") << c.path;
  }
}

TEST(AssetProtocol, MimeTypesByExtension) {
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

TEST(PackedAssets, RefusesADamagedPack) {
  std::vector<std::uint8_t> junk = {'S', 'H', 'A', 'S', 'S', 'E', 'T', '1', 5, 0, 0, 0};
  EXPECT_FALSE(shell::PackedAssets::open(junk));
  EXPECT_FALSE(shell::PackedAssets::open({}));
}

}  // namespace
