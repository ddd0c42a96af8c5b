/*
 * Serves the front end's files on the app's own origin. A request path loses its query and
 * fragment, is percent-decoded and is tried as several asset keys. A client-side route falls back
 * to index.html, and anything else that is missing gets a plain-text 404. The MIME type comes from
 * the key's extension through a fixed table, and HTML answers are flagged as pages.
 */
#include "asset_protocol.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace shell {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Any other character answers -1, which percent_decode takes as "not an escape".
  return -1;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int high = hex_value(text[i + 1]);
      int low = hex_value(text[i + 2]);
      // An escape with a non-hex digit, such as "%zz", is copied through unchanged.
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool is_route(std::string_view path) {
  auto slash = path.rfind('/');
  auto last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // "app/settings" ends in "settings", a route; "js/main.js" ends in "main.js", a file.
  return last.find('.') == std::string_view::npos;
}

}  // namespace

std::string mime_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kTypes{{
      {"html", "text/html"},        {"js", "text/javascript"},
      {"mjs", "text/javascript"},   {"css", "text/css"},
      {"json", "application/json"}, {"map", "application/json"},
      {"svg", "image/svg+xml"},     {"png", "image/png"},
      {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},         {"webp", "image/webp"},
      {"ico", "image/x-icon"},      {"woff", "font/woff"},
      {"woff2", "font/woff2"},      {"ttf", "font/ttf"},
      {"otf", "font/otf"},          {"txt", "text/plain"},
      {"wasm", "application/wasm"}, {"riv", "application/octet-stream"},
      {"mp3", "audio/mpeg"},        {"wav", "audio/wav"},
  }};
  auto dot = path.rfind('.');
  // A dot before the last slash is not an extension: "v1.2/page" gets the generic type.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
    return "application/octet-stream";
  }
  // Extensions compare case-insensitively, so "LOGO.PNG" is image/png.
  auto extension = lower(path.substr(dot + 1));
  for (const auto& [ext, type] : kTypes) {
    if (ext == extension) return std::string(type);
  }
  return "application/octet-stream";
}

AssetResponse serve_asset(const AssetProvider& assets, std::string_view request_path) {
  std::string_view path = request_path;
  // The cut happens before decoding, so an encoded "%3F" stays part of the file name.
  if (auto cut = path.find_first_of("?#"); cut != std::string_view::npos)
    path = path.substr(0, cut);
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  auto decoded = percent_decode(path);
  while (!decoded.empty() && decoded.front() == '/') decoded.erase(0, 1);
  // Both the empty path and "/" end up here and load index.html.
  if (decoded.empty()) decoded = "index.html";

  auto found = [&](const std::string& key) -> std::optional<AssetResponse> {
    auto bytes = assets.get(key);
    if (!bytes) return std::nullopt;
    AssetResponse response;
    response.mime = mime_type_for(key);
    response.is_page = response.mime == "text/html";
    response.body = std::move(*bytes);
    return response;
  };

  // For "/about" the keys are "/about", "/about.html" and "/about/index.html", in that order; the
  // first one present is served.
  for (const auto& key : {"/" + decoded, "/" + decoded + ".html", "/" + decoded + "/index.html"}) {
    if (auto response = found(key)) return std::move(*response);
  }
  if (is_route(decoded)) {
    if (auto response = found("/index.html")) return std::move(*response);
  }
  AssetResponse missing;
  missing.status = 404;
  missing.mime = "text/plain";
  std::string text = "Not found: /" + decoded;
  missing.body.assign(text.begin(), text.end());
  return missing;
}

}  // namespace shell
