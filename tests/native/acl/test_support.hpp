#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "lib/app_configuration.hpp"
#include "shell/acl/path_scope.hpp"

namespace acl_test {

// A document of config/ as the build embeds it.
std::string config_text(std::string_view name);
nlohmann::json config_json(std::string_view name);

// The real configuration, parsed as a development or a release build would.
murvel::AppConfiguration load_real(bool development,
                                   const std::map<std::string, std::string>& env = {});

// Four variable folders inside `root`: tmp, appdata, downloads, desktop.
shell::acl::PathVariables variables_in(const std::filesystem::path& root);

}  // namespace acl_test
