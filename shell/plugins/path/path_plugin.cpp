/*
 * Answers the page's path commands. initialize resolves the app's folders once from the app
 * identifier and env_. resolve_directory looks a name up in them and joins an optional sub-path.
 * join and resolve take a list of strings, and the one-path text commands go through the
 * text_operations table. Any other command is rejected.
 */
#include "path_plugin.hpp"

#include <filesystem>
#include <functional>
#include <map>

#include "../../app_handle.hpp"
#include "../../context.hpp"
#include "../plugin_args.hpp"
#include "path_text.hpp"

namespace shell::plugins {
namespace {

// Null and non-array values both fail, and one non-string element fails the whole list, so ["a",
// 1] is rejected rather than partly used.
Result<std::vector<std::string>> string_list_arg(const Invocation& call, const char* key) {
  auto value = json_arg(call, key);
  if (value.is_null()) return make_error("missing required key " + std::string(key));
  if (!value.is_array()) {
    return make_error("invalid type for key " + std::string(key) + ", expected a list of strings");
  }
  std::vector<std::string> parts;
  for (const auto& part : value) {
    if (!part.is_string()) {
      return make_error("invalid type for key " + std::string(key) +
                        ", expected a list of strings");
    }
    parts.push_back(part.get<std::string>());
  }
  return parts;
}

// The folder behind a directory name as the page spells it.
Result<std::filesystem::path> directory(const AppFolders& folders, const std::string& name) {
  // Names match exactly, case included; a folder the system does not know is an error, not an
  // empty path.
  static const std::map<std::string,
                        std::function<std::optional<std::filesystem::path>(const AppFolders&)>>
      table{
          {"AppData", [](const AppFolders& f) { return f.data; }},
          {"AppConfig", [](const AppFolders& f) { return f.config; }},
          {"AppCache", [](const AppFolders& f) { return f.cache; }},
          {"Home", [](const AppFolders& f) { return f.home; }},
          {"Temp", [](const AppFolders& f) { return f.temp; }},
          {"Desktop", [](const AppFolders& f) { return f.desktop; }},
          {"Document", [](const AppFolders& f) { return f.documents; }},
          {"Download", [](const AppFolders& f) { return f.downloads; }},
      };
  auto entry = table.find(name);
  if (entry == table.end()) return make_error("unknown directory " + name);
  auto folder = entry->second(folders);
  if (!folder) return make_error("the " + name + " folder is not known on this system");
  return *folder;
}

// One string argument in, one answer out: the text operations.
using TextOperation = std::function<nlohmann::json(const std::string&, const Invocation&)>;

// Built once on first use; each entry takes the path, and basename also reads "ext" from the call.
const std::map<std::string, TextOperation>& text_operations() {
  static const std::map<std::string, TextOperation> table{
      {"dirname", [](const std::string& p, const Invocation&) { return path_text::dirname(p); }},
      {"extname", [](const std::string& p, const Invocation&) { return path_text::extname(p); }},
      {"normalize",
       [](const std::string& p, const Invocation&) { return path_text::normalize(p); }},
      {"is_absolute",
       [](const std::string& p, const Invocation&) { return path_text::is_absolute(p); }},
      {"basename",
       [](const std::string& p, const Invocation& call) {
         // A missing "ext" gives an empty suffix, which basename ignores.
         return path_text::basename(p, optional_string_arg(call, "ext").value_or(""));
       }},
  };
  return table;
}

}  // namespace

// folders_ stays empty until this succeeds, and resolve_directory checks for that.
Result<void> PathPlugin::initialize(const std::shared_ptr<AppHandle>& app, const nlohmann::json&) {
  auto folders = resolve_app_folders(app->config().identifier, env_);
  if (!folders) return make_error(folders.error());
  folders_ = std::move(*folders);
  return {};
}

void PathPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  if (command == "resolve_directory") {
    auto name = string_arg(*call, "directory");
    if (!name) return call->reject(name.error());
    if (!folders_) return call->reject("the path plugin was not initialised");
    auto folder = directory(*folders_, *name);
    if (!folder) return call->reject(folder.error());
    // The join normalises, so folder "/d/app" with path "../x" answers "/d/x".
    return call->resolve(
        path_text::join({folder->string(), optional_string_arg(*call, "path").value_or("")}));
  }
  if (command == "join" || command == "resolve") {
    auto parts = string_list_arg(*call, "paths");
    if (!parts) return call->reject(parts.error());
    if (command == "join") return call->resolve(path_text::join(*parts));
    // Only resolve needs the process's current folder, as the base for relative parts.
    std::error_code error;
    auto cwd = std::filesystem::current_path(error);
    if (error) return call->reject("cannot read the current folder: " + error.message());
    return call->resolve(path_text::resolve(*parts, cwd.string()));
  }
  // Checked after the named commands; anything not in the table falls through to reject_unknown.
  if (auto operation = text_operations().find(command); operation != text_operations().end()) {
    auto path = string_arg(*call, "path");
    if (!path) return call->reject(path.error());
    return call->resolve(operation->second(*path, *call));
  }
  reject_unknown(call);
}

}  // namespace shell::plugins
