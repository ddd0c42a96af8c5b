/*
 * Exposes file operations to the page as commands. Each command sits in a table with the argument
 * keys that hold its paths and a function that does the work. invoke reads the path strings on the
 * calling thread. Then, on a worker, it checks each path against the caller's grant, the app's
 * path variables and the session's chosen paths, and runs the command only once every path is
 * admitted. File bytes cross as base64 text and text files as plain strings.
 */
#include "fs_plugin.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../acl/plugin_scope_checks.hpp"
#include "../../app_handle.hpp"
#include "../../base64.hpp"
#include "../plugin_args.hpp"
#include "file_operations.hpp"

namespace shell::plugins {
namespace {

namespace ops = file_operations;
using Paths = std::vector<std::filesystem::path>;
using Answer = Result<nlohmann::json>;

// One command: the keys of its path arguments, each checked against the scope before
// anything touches the disk, and the work on the checked paths, in the same order.
struct Command {
  std::vector<const char*> path_keys;
  // run receives paths in path_keys order, so for copy_file paths[0] is fromPath and paths[1] is
  // toPath.
  Answer (*run)(const Invocation& call, const Paths& paths);
};

// A successful void result resolves as JSON null.
Answer answer(const Result<void>& result) {
  if (!result) return make_error(result.error());
  return nlohmann::json(nullptr);
}

// Options come from an "options" object. A missing object or key, or a non-boolean value, means
// false; for example, {"recursive": "yes"} is false.
bool option(const Invocation& call, const char* key) {
  auto options = json_arg(call, "options");
  if (!options.is_object() || !options.contains(key) || !options[key].is_boolean()) return false;
  return options[key].get<bool>();
}

Answer exists(const Invocation&, const Paths& paths) {
  auto found = ops::exists(paths[0]);
  if (!found) return make_error(found.error());
  return nlohmann::json(*found);
}

Answer mkdir(const Invocation& call, const Paths& paths) {
  return answer(ops::make_directory(paths[0], option(call, "recursive")));
}

Answer remove(const Invocation& call, const Paths& paths) {
  return answer(ops::remove(paths[0], option(call, "recursive")));
}

Answer write_file(const Invocation& call, const Paths& paths) {
  auto data = string_arg(call, "data");
  if (!data) return make_error(data.error());
  // Invalid base64 is rejected before the file is opened, so a bad payload leaves the file as it
  // was.
  auto bytes = base64_decode(*data);
  if (!bytes) return make_error("invalid data: expected the file's bytes as base64 text");
  return answer(ops::write_bytes(paths[0], *bytes, option(call, "append")));
}

Answer read_file(const Invocation&, const Paths& paths) {
  auto bytes = ops::read_bytes(paths[0]);
  if (!bytes) return make_error(bytes.error());
  return nlohmann::json(base64_encode(*bytes));
}

Answer write_text_file(const Invocation& call, const Paths& paths) {
  auto contents = string_arg(call, "contents");
  if (!contents) return make_error(contents.error());
  // The string's bytes are written unchanged, with no conversion and no added newline.
  const auto* begin = reinterpret_cast<const std::uint8_t*>(contents->data());
  // This command always replaces the file; it has no append option.
  return answer(ops::write_bytes(paths[0], {begin, contents->size()}));
}

Answer read_text_file(const Invocation&, const Paths& paths) {
  auto bytes = ops::read_bytes(paths[0]);
  if (!bytes) return make_error(bytes.error());
  // Bytes that are not UTF-8 reach the page as U+FFFD rather than failing the read.
  return nlohmann::json(std::string(bytes->begin(), bytes->end()));
}

Answer read_dir(const Invocation&, const Paths& paths) {
  auto entries = ops::read_directory(paths[0]);
  if (!entries) return make_error(entries.error());
  auto list = nlohmann::json::array();
  for (const auto& entry : *entries) {
    list.push_back({{"name", entry.name},
                    {"isDirectory", entry.is_directory},
                    {"isFile", entry.is_file},
                    {"isSymlink", entry.is_symlink}});
  }
  return list;
}

Answer stat(const Invocation&, const Paths& paths) {
  auto info = ops::stat(paths[0]);
  if (!info) return make_error(info.error());
  return nlohmann::json{{"size", info->size},
                        {"mtime", info->mtime_ms},
                        {"isFile", info->is_file},
                        {"isDirectory", info->is_directory}};
}

Answer copy_file(const Invocation&, const Paths& paths) {
  return answer(ops::copy_file(paths[0], paths[1]));
}

Answer rename(const Invocation&, const Paths& paths) {
  return answer(ops::rename(paths[0], paths[1]));
}

const std::map<std::string, Command>& commands() {
  // Commands are looked up by exact name in a table built once and shared by every call.
  static const std::map<std::string, Command> table{
      {"exists", {{"path"}, &exists}},
      {"mkdir", {{"path"}, &mkdir}},
      {"remove", {{"path"}, &remove}},
      {"write_file", {{"path"}, &write_file}},
      {"read_file", {{"path"}, &read_file}},
      {"write_text_file", {{"path"}, &write_text_file}},
      {"read_text_file", {{"path"}, &read_text_file}},
      {"read_dir", {{"path"}, &read_dir}},
      {"stat", {{"path"}, &stat}},
      {"copy_file", {{"fromPath", "toPath"}, &copy_file}},
      {"rename", {{"oldPath", "newPath"}, &rename}},
  };
  return table;
}

}  // namespace

void FsPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) {
  auto found = commands().find(command);
  if (found == commands().end()) return reject_unknown(call);
  std::vector<std::string> given;
  // Every path key must hold a string; the first missing one rejects the call before any work is
  // spawned.
  for (const char* key : found->second.path_keys) {
    auto path = string_arg(*call, key);
    if (!path) return call->reject(path.error());
    given.push_back(std::move(*path));
  }
  // The check itself reads the disk (it resolves symlinks), so it goes to the worker
  // with the rest; a slow drive then never stalls the UI thread.
  call->app()->spawn([call, grant, given = std::move(given), run = found->second.run] {
    const auto& app = call->app();
    Paths paths;
    for (const auto& path : given) {
      // Each path is replaced by the checked path the scope returns. The first refusal rejects the
      // call before anything touches the disk, even when an earlier path of a two-path command
      // passed.
      auto checked = acl::check_fs_path(grant, path, app->path_variables(), *app->session_paths());
      if (!checked) return call->reject(checked.error());
      paths.push_back(std::move(*checked));
    }
    // The command sees only admitted paths, never the raw strings the page sent.
    auto result = run(*call, paths);
    result ? call->resolve(*result) : call->reject(result.error());
  });
}

}  // namespace shell::plugins
