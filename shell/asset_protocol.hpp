#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "context.hpp"

namespace shell {

struct AssetResponse {
  int status = 200;
  std::string mime;
  std::vector<std::uint8_t> body;
  bool is_page = false;  // HTML documents carry the content-security policy
};

// Answers a request on the app's own origin from the asset set. Pages are found by
// path, by path + ".html" and by path + "/index.html"; a client-side route (a path
// whose last segment has no extension) falls back to index.html; anything else that
// is missing is a 404, so a missing script never arrives as HTML.
AssetResponse serve_asset(const AssetProvider& assets, std::string_view request_path);

std::string mime_type_for(std::string_view path);

}  // namespace shell
