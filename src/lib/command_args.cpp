#include "command_args.hpp"

#include <cmath>
#include <sstream>

namespace murvel {

std::string describe_unexpected(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case nlohmann::json::value_t::number_integer:
      return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
    case nlohmann::json::value_t::number_unsigned:
      return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
    case nlohmann::json::value_t::number_float: {
      std::ostringstream text;
      double number = value.get<double>();
      text << number;
      auto shown = text.str();
      if (std::isfinite(number) && shown.find_first_of(".e") == std::string::npos) shown += ".0";
      return "floating point `" + shown + "`";
    }
    case nlohmann::json::value_t::string:
      return "string " + value.dump();
    case nlohmann::json::value_t::array:
      return "sequence";
    case nlohmann::json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

shell::Error CommandArgs::invalid(const char* key, const std::string& reason) const {
  return shell::make_error("invalid args `" + std::string(key) + "` for command `" +
                           call_.command() + "`: " + reason);
}

shell::Result<nlohmann::json> CommandArgs::value(const char* key, bool optional) const {
  const auto& payload = call_.payload();
  const auto& command = call_.command();
  if (payload.is_bytes) {
    return invalid(key, "command " + command + " expected a value for key " + key +
                            " but the IPC call used a bytes payload");
  }
  if (!payload.json.is_object() || !payload.json.contains(key)) {
    if (optional) return nlohmann::json(nullptr);
    return invalid(key, "command " + command + " missing required key " + key);
  }
  return payload.json.at(key);
}

shell::Result<std::string> CommandArgs::string(const char* key) const {
  auto found = value(key, false);
  if (!found) return shell::make_error(found.error());
  if (!found->is_string())
    return invalid(key, "invalid type: " + describe_unexpected(*found) + ", expected a string");
  return found->get<std::string>();
}

shell::Result<std::optional<std::string>> CommandArgs::optional_string(const char* key) const {
  auto found = value(key, true);
  if (!found) return shell::make_error(found.error());
  if (found->is_null()) return std::optional<std::string>{};
  if (!found->is_string())
    return invalid(key, "invalid type: " + describe_unexpected(*found) + ", expected a string");
  return std::optional<std::string>(found->get<std::string>());
}

shell::Result<bool> CommandArgs::boolean(const char* key) const {
  auto found = value(key, false);
  if (!found) return shell::make_error(found.error());
  if (!found->is_boolean())
    return invalid(key, "invalid type: " + describe_unexpected(*found) + ", expected a boolean");
  return found->get<bool>();
}

shell::Result<double> CommandArgs::number(const char* key) const {
  auto found = value(key, false);
  if (!found) return shell::make_error(found.error());
  if (!found->is_number())
    return invalid(key, "invalid type: " + describe_unexpected(*found) + ", expected f64");
  return found->get<double>();
}

shell::Result<permissions::PermissionType> CommandArgs::permission(const char* key) const {
  auto name = string(key);
  if (!name) return shell::make_error(name.error());
  if (auto type = permissions::parse_permission_type(*name)) return *type;
  return invalid(
      key, "unknown variant `" + *name +
               "`, expected one of `microphone`, `screenrecording`, `accessibility`, `autostart`");
}

}  // namespace murvel
