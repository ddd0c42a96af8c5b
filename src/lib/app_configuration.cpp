/*
 * Loads the app configuration in two passes. config/app.json is parsed alone to resolve the
 * deployment settings from it and the environment. The shell then loads all documents with those
 * settings supplied as placeholders. A failure at any step stops loading and its error is passed
 * on.
 */
#include "app_configuration.hpp"

namespace murvel {

shell::Result<AppConfiguration> load_app_configuration(const shell::acl::ConfigDocuments& documents,
                                                       const EnvLookup& env,
                                                       bool with_development_entries) {
  auto app = shell::acl::parse_config_document("config/app.json", documents.app);
  if (!app) return shell::make_error(app.error());
  auto deployment = resolve_deployment_settings(*app, env);
  if (!deployment) return shell::make_error(deployment.error());
  auto configuration = shell::acl::load_configuration(
      documents, {{"deployment"}, deployment_placeholders(*deployment)}, with_development_entries);
  if (!configuration) return shell::make_error(configuration.error());
  AppConfiguration loaded;
  // The base part is assigned through a reference to it, which leaves deployment for the next
  // line.
  static_cast<shell::acl::Configuration&>(loaded) = std::move(*configuration);
  loaded.deployment = std::move(*deployment);
  return loaded;
}

}  // namespace murvel
