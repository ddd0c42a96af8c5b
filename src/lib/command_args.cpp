/*
 * Turns an invocation's JSON payload into typed arguments whose failures read like the JSON
 * reader's. Each typed reader fetches through value(), which refuses bytes payloads and missing
 * keys, then checks the JSON type and wraps a mismatch with invalid(), which adds the key and
 * command name. export_files hands each list element to read_export_file, which accepts a pair or
 * an object and uses the payload's repeated-key record to refuse duplicated fields.
 */
#include "command_args.hpp"

#include <cmath>
#include <sstream>

namespace murvel {

// Signed and unsigned whole numbers both print as "integer", arrays as "sequence", objects as
// "map".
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
      // The stream prints a whole double such as 3.0 as "3", so ".0" is added to give "floating
      // point `3.0`"; text already holding '.' or 'e' (like "1e+20") and non-finite values are
      // left as printed.
      if (std::isfinite(number) && shown.find_first_of(".e") == std::string::npos) shown += ".0";
      return "floating point `" + shown + "`";
    }
    case nlohmann::json::value_t::string:
      // dump() quotes and escapes the text, giving string "x".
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

shell::Result<const nlohmann::json*> CommandArgs::value(const char* key, bool optional) const {
  // An absent optional key points at this shared null, which outlives the call, so callers treat
  // it exactly like an explicit null.
  static const nlohmann::json kNull;
  const auto& payload = call_.payload();
  const auto& command = call_.command();
  if (payload.is_bytes) {
    return invalid(key, "command " + command + " expected a value for key " + key +
                            " but the IPC call used a bytes payload");
  }
  // A payload that is not an object counts as having no keys: optional reads give null, required
  // reads fail as missing.
  if (!payload.json.is_object() || !payload.json.contains(key)) {
    if (optional) return &kNull;
    return invalid(key, "command " + command + " missing required key " + key);
  }
  return &payload.json.at(key);
}

shell::Result<std::string> CommandArgs::string(const char* key) const {
  auto found = value(key, false);
  // The error from value() already carries the invalid-args prefix, so it is passed on through
  // make_error rather than invalid() to avoid prefixing it twice.
  if (!found) return shell::make_error(found.error());
  if (!(*found)->is_string())
    return invalid(key, "invalid type: " + describe_unexpected(**found) + ", expected a string");
  return (*found)->get<std::string>();
}

shell::Result<std::optional<std::string>> CommandArgs::optional_string(const char* key) const {
  auto found = value(key, true);
  if (!found) return shell::make_error(found.error());
  // An absent key and an explicit null both give an empty optional; any other non-string fails.
  if ((*found)->is_null()) return std::optional<std::string>{};
  if (!(*found)->is_string())
    return invalid(key, "invalid type: " + describe_unexpected(**found) + ", expected a string");
  return std::optional<std::string>((*found)->get<std::string>());
}

shell::Result<bool> CommandArgs::boolean(const char* key) const {
  auto found = value(key, false);
  if (!found) return shell::make_error(found.error());
  if (!(*found)->is_boolean())
    return invalid(key, "invalid type: " + describe_unexpected(**found) + ", expected a boolean");
  return (*found)->get<bool>();
}

shell::Result<double> CommandArgs::number(const char* key) const {
  auto found = value(key, false);
  if (!found) return shell::make_error(found.error());
  // Integer, unsigned and floating JSON numbers all pass and are read as double.
  if (!(*found)->is_number())
    return invalid(key, "invalid type: " + describe_unexpected(**found) + ", expected f64");
  return (*found)->get<double>();
}

namespace {

// One ExportFile, or the JSON reader's reason for refusing it. `pointer` locates the
// element within the arguments, for repeated-key lookups.
shell::Result<ExportFile> read_export_file(const nlohmann::json& element,
                                           const std::string& pointer,
                                           const shell::Payload& payload) {
  // The view refers into the string held by `value`, so it lasts only as long as the call's
  // arguments.
  auto field = [](const nlohmann::json& value) -> shell::Result<std::string_view> {
    if (!value.is_string())
      return shell::make_error("invalid type: " + describe_unexpected(value) +
                               ", expected a string");
    return std::string_view(value.get_ref<const std::string&>());
  };
  // Pair form: exactly two strings, filename then data; e.g. ["a.txt"] fails with "invalid length
  // 1, expected struct ExportFile with 2 elements".
  if (element.is_array()) {
    if (element.size() != 2)
      return shell::make_error("invalid length " + std::to_string(element.size()) +
                               ", expected struct ExportFile with 2 elements");
    auto filename = field(element[0]);
    if (!filename) return shell::make_error(filename.error());
    auto data = field(element[1]);
    if (!data) return shell::make_error(data.error());
    return ExportFile{std::string(*filename), *data};
  }
  if (!element.is_object())
    return shell::make_error("invalid type: " + describe_unexpected(element) +
                             ", expected struct ExportFile");
  // The parsed object keeps one value per key, so duplicates are found in the payload's record of
  // repeated keys at this element's pointer; only a repeated filename or data is refused.
  for (const auto& [object, key] : payload.repeated_keys) {
    if (object == pointer && (key == "filename" || key == "data"))
      return shell::make_error("duplicate field `" + key + "`");
  }
  ExportFile file;
  // Fields are checked in this order, so an object missing both reports `filename`.
  for (const char* name : {"filename", "data"}) {
    auto value = element.find(name);
    if (value == element.end())
      return shell::make_error(std::string("missing field `") + name + "`");
    auto text = field(*value);
    if (!text) return shell::make_error(text.error());
    if (name == std::string_view("filename"))
      file.filename = std::string(*text);
    else
      file.data = *text;
  }
  return file;
}

}  // namespace

shell::Result<std::vector<ExportFile>> CommandArgs::export_files(const char* key) const {
  auto found = value(key, false);
  if (!found) return shell::make_error(found.error());
  const auto& list = **found;
  if (!list.is_array())
    return invalid(key, "invalid type: " + describe_unexpected(list) + ", expected a sequence");
  std::vector<ExportFile> files;
  files.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Builds the pointer "/key/index" matched against the repeated-key record; e.g. the third
    // element of "entries" is "/entries/2".
    auto file = read_export_file(list[i], "/" + std::string(key) + "/" + std::to_string(i),
                                 call_.payload());
    // The first bad element stops the read; its bare reason gets the invalid-args prefix here.
    if (!file) return invalid(key, file.error());
    files.push_back(std::move(*file));
  }
  return files;
}

shell::Result<permissions::PermissionType> CommandArgs::permission(const char* key) const {
  auto name = string(key);
  if (!name) return shell::make_error(name.error());
  // A name the parser rejects fails with the list of accepted names.
  if (auto type = permissions::parse_permission_type(*name)) return *type;
  return invalid(
      key, "unknown variant `" + *name +
               "`, expected one of `microphone`, `screenrecording`, `accessibility`, `autostart`");
}

}  // namespace murvel
