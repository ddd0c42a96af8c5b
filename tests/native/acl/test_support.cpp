#include "test_support.hpp"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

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

shell::acl::EnvLookup env_from(std::map<std::string, std::string> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto it = values.find(std::string(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

shell::acl::Configuration load_real(bool development,
                                    const std::map<std::string, std::string>& env) {
  std::string app = config_text("app.json");
  std::string capabilities = config_text("capabilities.json");
  std::string scopes = config_text("scopes.json");
  auto loaded =
      shell::acl::load_configuration({app, capabilities, scopes}, env_from(env), development);
  if (!loaded) throw std::runtime_error(loaded.error());
  return std::move(loaded).value();
}

TempDir::TempDir() {
  std::random_device random;
  path_ = fs::temp_directory_path() /
          ("acl-test-" + std::to_string(random()) + std::to_string(random()));
  fs::create_directories(path_);
  // Checked paths come back canonical; so must the expected ones the tests build from this.
  path_ = fs::canonical(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

fs::path TempDir::file(const std::string& relative) const {
  fs::path path = path_ / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
  return path;
}

fs::path TempDir::folder(const std::string& relative) const {
  fs::create_directories(path_ / relative);
  return path_ / relative;
}

shell::acl::PathVariables variables_in(const fs::path& root) {
  return {root / "tmp", root / "appdata", root / "downloads", root / "desktop"};
}

}  // namespace acl_test
