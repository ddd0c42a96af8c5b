#pragma once

#include "deployment_settings.hpp"
#include "shell/acl/configuration.hpp"

namespace murvel {

// The shell's configuration with the deployment settings that filled its placeholders.
struct AppConfiguration : shell::acl::Configuration {
  DeploymentSettings deployment;
};

// Reads the embedded documents: the deployment section (with the environment's
// overrides) first, then the rest through the shell with those values in place.
shell::Result<AppConfiguration> load_app_configuration(
    const shell::acl::ConfigDocuments& documents, const EnvLookup& env,
    bool with_development_entries = shell::acl::kDevelopmentBuild);

}  // namespace murvel
