#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invocation.hpp"
#include "plugin.hpp"
#include "result.hpp"
#include "window.hpp"

namespace shell {

// The application's compiled-in configuration.
struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowOptions> windows;  // created when the event loop starts
  std::map<std::string, nlohmann::json> plugins;
  // Pages of the asset set are served on "<asset_scheme>://localhost/".
  std::string asset_scheme = "app";
  // The development server; only debug and test builds load pages from it.
  std::optional<std::string> dev_url;
  // The named lists of scope entries, for the app's own checks to reuse.
  ScopeLists scope_lists;
};

// Read-only access to the embedded front end.
class AssetProvider {
 public:
  virtual ~AssetProvider() = default;
  // Key: "/" + path relative to the front-end folder.
  virtual std::optional<std::vector<std::uint8_t>> get(std::string_view key) const = 0;
};

// Decides whether a page may call a plugin command.
class CommandAuthority {
 public:
  virtual ~CommandAuthority() = default;
  // Fails with the text the page sees ("Command ... not allowed by ACL").
  virtual Result<Grant> authorize(const Caller& caller, const std::string& plugin,
                                  const std::string& command) const = 0;
};

// An image as rows of pixels, top to bottom, four bytes (RGBA) a pixel.
struct Icon {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

struct Context {
  AppConfig config;
  // The icon of every window, and the program's in task switchers; none when empty.
  Icon default_window_icon;
  std::shared_ptr<const AssetProvider> assets;
  std::shared_ptr<const CommandAuthority> authority;
  // Sent with every page of the asset set.
  std::string content_security_policy;
};

}  // namespace shell
