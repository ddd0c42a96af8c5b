#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "shell/acl/build_flavour.hpp"
#include "shell/acl/placeholders.hpp"
#include "shell/context.hpp"
#include "shell/result.hpp"

namespace shell::acl {

struct SemanticVersion {
  unsigned major = 0, minor = 0, patch = 0;
};

// What the installers and the "about" answers say of the package.
struct PackageInfo {
  std::string name;  // the product name
  SemanticVersion version;
  std::vector<std::string> authors;
  std::string description;
  std::string package_name;
};

// Parses the text of one of the embedded documents; `document` names it in errors.
Result<nlohmann::json> parse_config_document(std::string_view document, std::string_view text);

// config/app.json into the shell's configuration: identity, the windows created at start,
// the asset scheme, the development URL (debug and test builds only) and each plugin's
// settings with "${name}" placeholders replaced. `app_sections` are the top-level members
// the app reads itself; any other unknown member is an error.
Result<AppConfig> parse_app_config(const nlohmann::json& app, const Placeholders& placeholders,
                                   const std::vector<std::string>& app_sections = {},
                                   bool with_development_entries = kDevelopmentBuild);

Result<PackageInfo> parse_package_info(const nlohmann::json& app);

// "0.3.33": three dot-separated numbers, nothing else.
Result<SemanticVersion> parse_semantic_version(std::string_view text);

}  // namespace shell::acl
