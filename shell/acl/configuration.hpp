#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/acl/build_flavour.hpp"
#include "shell/acl/capability_set.hpp"
#include "shell/acl/config_json.hpp"
#include "shell/acl/placeholders.hpp"
#include "shell/context.hpp"
#include "shell/result.hpp"

namespace shell::acl {

// The texts of the three embedded documents.
struct ConfigDocuments {
  std::string_view app;           // config/app.json
  std::string_view capabilities;  // config/capabilities.json
  std::string_view scopes;        // config/scopes.json
};

// What the app adds to the shell's reading of the documents.
struct ConfigurationExtensions {
  // Top-level members of config/app.json that the app reads itself.
  std::vector<std::string> app_sections;
  // Values for the "${name}" placeholders of plugin settings and scope entries.
  Placeholders placeholders;
};

// Everything the start needs of the compiled-in configuration, parsed once.
struct Configuration {
  AppConfig app;
  PackageInfo package;
  std::shared_ptr<const CapabilitySet> authority;
};

// Any error names the document and the member at fault; the start then ends with 101.
Result<Configuration> load_configuration(const ConfigDocuments& documents,
                                         const ConfigurationExtensions& extensions,
                                         bool with_development_entries = kDevelopmentBuild);

}  // namespace shell::acl
