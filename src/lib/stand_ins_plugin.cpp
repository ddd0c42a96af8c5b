#include "stand_ins_plugin.hpp"

#include <charconv>

#include "shell/plugins/plugin_args.hpp"

namespace murvel {
namespace {

constexpr std::string_view kVariable = "MURVEL_TEST_STAND_INS";
constexpr std::string_view kHost = "127.0.0.1:";

bool is_port(std::string_view text) {
  unsigned port = 0;
  // Accepts 1 to 65535, written with at most five digits and nothing after them: "8080" passes,
  // while "0", "65536", "80a" and "" fail.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  return error == std::errc() && end == text.data() + text.size() && text.size() <= 5 && port > 0 &&
         port <= 65535;
}

}  // namespace

shell::Result<std::optional<std::string>> stand_ins_page_script(const EnvLookup& env) {
  auto address = env(kVariable);
  if (!address || address->empty()) return std::optional<std::string>();
  if (!address->starts_with(kHost) || !is_port(std::string_view(*address).substr(kHost.size())))
    return shell::make_error(std::string(kVariable) + " is not 127.0.0.1:<port>: " + *address);
  return std::optional<std::string>(
      "Object.defineProperty(window,\"__MURVEL_STAND_INS__\",{value:\"" + *address + "\"});");
}

StandInsPlugin::StandInsPlugin(const EnvLookup& env) {
  auto script = stand_ins_page_script(env);
  if (script) {
    script_ = std::move(*script);
  } else {
    error_ = script.error();
  }
}

shell::Result<void> StandInsPlugin::initialize(const std::shared_ptr<shell::AppHandle>&,
                                               const nlohmann::json&) {
  if (!error_.empty()) return shell::make_error(error_);
  return {};
}

void StandInsPlugin::invoke(const std::string&, const shell::InvocationPtr& call,
                            const shell::Grant&) {
  shell::plugins::reject_unknown(call);
}

std::vector<std::string> StandInsPlugin::page_scripts() const {
  if (!script_) return {};
  return {*script_};
}

}  // namespace murvel
