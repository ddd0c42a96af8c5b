/*
 * Parses the three embedded documents, then builds AppConfig, PackageInfo, the scope set and the
 * CapabilitySet from them. It stops at the first error and passes its text up unchanged. The scope
 * set serves twice: its lists are copied into the app configuration, then the set itself is moved
 * into the CapabilitySet.
 */
#include "shell/acl/configuration.hpp"

#include "shell/acl/scope_set.hpp"

namespace shell::acl {

Result<Configuration> load_configuration(const ConfigDocuments& documents,
                                         const ConfigurationExtensions& extensions,
                                         bool with_development_entries) {
  auto app = parse_config_document("config/app.json", documents.app);
  if (!app) return make_error(app.error());
  auto capabilities = parse_config_document("config/capabilities.json", documents.capabilities);
  if (!capabilities) return make_error(capabilities.error());
  auto scopes = parse_config_document("config/scopes.json", documents.scopes);
  if (!scopes) return make_error(scopes.error());

  auto config = parse_app_config(*app, extensions.placeholders, extensions.app_sections,
                                 with_development_entries);
  if (!config) return make_error(config.error());
  auto package = parse_package_info(*app);
  if (!package) return make_error(package.error());
  auto scope_set = parse_scope_set(*scopes, extensions.placeholders, with_development_entries);
  if (!scope_set) return make_error(scope_set.error());
  // This copy has to come before the move on the next lines, after which scope_set is moved from.
  config->scope_lists = scope_set->lists;
  auto authority =
      CapabilitySet::parse(*capabilities, std::move(*scope_set), with_development_entries);
  if (!authority) return make_error(authority.error());

  // The authority is shared as const, matching a CapabilitySet that is not changed after parse.
  return Configuration{std::move(*config), std::move(*package),
                       std::make_shared<const CapabilitySet>(std::move(*authority))};
}

}  // namespace shell::acl
