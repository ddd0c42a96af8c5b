// The configuration documents: the input takes the place of one of the real ones (its
// first byte says which).
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_input.hpp"
#include "lib/app_configuration.hpp"
#include "shell/plugins/updater/release_manifest.hpp"

namespace {

std::string read_config(const char* name) {
  std::ifstream file(std::string(MURVEL_CONFIG_DIR) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string app = read_config("app.json");
  static const std::string capabilities = read_config("capabilities.json");
  static const std::string scopes = read_config("scopes.json");
  if (size == 0) return 0;
  auto text = fuzzing::text_of(data + 1, size - 1);
  shell::acl::ConfigDocuments documents{app, capabilities, scopes};
  switch (data[0] % 4) {
    case 0:
      documents.app = text;
      break;
    case 1:
      documents.capabilities = text;
      break;
    case 2:
      documents.scopes = text;
      break;
    default:
      // A release host's manifest is read by the same kind of reader.
      if (auto manifest = shell::updater::parse_release_manifest(text))
        (void)shell::updater::build_for_platform(*manifest, "linux-x86_64");
      return 0;
  }
  auto no_environment = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
  (void)murvel::load_app_configuration(documents, no_environment, true);
  return 0;
}
