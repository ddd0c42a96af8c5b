#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "commands/export_recording_assets.hpp"
#include "permissions/mod/permission_type.hpp"
#include "shell/invocation.hpp"
#include "shell/result.hpp"

namespace murvel {

// Reads a command's named arguments. Every failure is the full text the page sees:
// "invalid args `{key}` for command `{command}`: {reason}".
class CommandArgs {
 public:
  explicit CommandArgs(const shell::Invocation& call) : call_(call) {}

  shell::Result<std::string> string(const char* key) const;
  shell::Result<std::optional<std::string>> optional_string(const char* key) const;
  shell::Result<bool> boolean(const char* key) const;
  shell::Result<double> number(const char* key) const;
  // One of the exact names "microphone", "screenrecording", "accessibility", "autostart".
  shell::Result<permissions::PermissionType> permission(const char* key) const;
  // A list of {"filename", "data"} objects (other keys ignored, none given twice) or
  // [filename, data] pairs. The data views the call's arguments.
  shell::Result<std::vector<ExportFile>> export_files(const char* key) const;

 private:
  // The value under `key`, or the missing-key / bytes-payload failure.
  shell::Result<const nlohmann::json*> value(const char* key, bool optional) const;
  shell::Error invalid(const char* key, const std::string& reason) const;

  const shell::Invocation& call_;
};

// How the JSON reader names a value it did not expect: "integer `7`", "string \"x\"".
std::string describe_unexpected(const nlohmann::json& value);

}  // namespace murvel
