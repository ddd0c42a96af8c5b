#include "test_support.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "test_env.hpp"

namespace acl_test {

namespace fs = std::filesystem;

std::string config_text(std::string_view name) {
  std::ifstream in(fs::path(MURVEL_CONFIG_DIR) / name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read config/" + std::string(name));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json config_json(std::string_view name) {
  return nlohmann::json::parse(config_text(name));
}

murvel::AppConfiguration load_real(bool development,
                                   const std::map<std::string, std::string>& env) {
  std::string app = config_text("app.json");
  std::string capabilities = config_text("capabilities.json");
  std::string scopes = config_text("scopes.json");
  auto loaded = murvel::load_app_configuration({app, capabilities, scopes},
                                               testing_support::env_of(env), development);
  if (!loaded) throw std::runtime_error(loaded.error());
  return std::move(loaded).value();
}

shell::acl::PathVariables variables_in(const fs::path& root) {
  return {root / "tmp", root / "appdata", root / "downloads", root / "desktop"};
}

}  // namespace acl_test
