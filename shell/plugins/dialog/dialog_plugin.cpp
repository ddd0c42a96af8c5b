/*
 * Turns a page's save or open call into a FileDialogRequest, shows the desktop's file chooser for
 * the caller's window, and answers with what the user picked. Every argument is read and validated
 * before any dialog appears, so a malformed filters list rejects the call up front. The chooser's
 * callback holds its own copies of the call and the request. answer adds each chosen path to the
 * session's scope before resolving.
 */
#include "dialog_plugin.hpp"

#include <cstdlib>
#include <sstream>

#include "../../acl/session_paths.hpp"
#include "../../app_handle.hpp"
#include "../../desktop.hpp"
#include "../plugin_args.hpp"

namespace shell::plugins {
namespace {

namespace fs = std::filesystem;
using Kind = FileDialogRequest::Kind;

// A null filters value means no filters. One bad entry or extension rejects the whole list; for
// example, [{"name":"Images","extensions":["png",1]}] fails on the 1.
Result<std::vector<FileFilter>> filters_arg(const Invocation& call) {
  auto value = json_arg(call, "filters");
  if (value.is_null()) return std::vector<FileFilter>{};
  Error invalid = make_error(
      "invalid type for key filters, expected a list of {name, extensions} with a list of "
      "strings as extensions");
  if (!value.is_array()) return invalid;
  std::vector<FileFilter> filters;
  for (const auto& entry : value) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !entry.contains("extensions") || !entry["extensions"].is_array()) {
      return invalid;
    }
    FileFilter filter{entry["name"].get<std::string>(), {}};
    for (const auto& extension : entry["extensions"]) {
      if (!extension.is_string()) return invalid;
      filter.extensions.push_back(extension.get<std::string>());
    }
    filters.push_back(std::move(filter));
  }
  return filters;
}

// Anything but a JSON true counts as false, including a missing key or the string "true".
bool flag_arg(const Invocation& call, const char* key) {
  auto value = json_arg(call, key);
  return value.is_boolean() && value.get<bool>();
}

Result<FileDialogRequest> read_request(const std::string& command, const Invocation& call) {
  FileDialogRequest request;
  if (command == "save") {
    request.kind = Kind::Save;
  } else {
    // directory and multiple are read only for open; a save request ignores them.
    request.kind = flag_arg(call, "directory") ? Kind::OpenFolders : Kind::OpenFiles;
    request.multiple = flag_arg(call, "multiple");
  }
  request.title = optional_string_arg(call, "title");
  request.default_path = optional_string_arg(call, "defaultPath");
  auto filters = filters_arg(call);
  if (!filters) return make_error(filters.error());
  request.filters = std::move(*filters);
  return request;
}

// The user's choice joins the session's scope before the page hears of it, so a write
// that follows the answer is already admitted.
void answer(const InvocationPtr& call, const FileDialogRequest& request,
            std::vector<fs::path> chosen) {
  if (chosen.empty()) return call->resolve(nullptr);
  // When only one path was asked for, any extra paths are dropped, so a single-choice answer
  // carries just the first one.
  if (request.kind == Kind::Save || !request.multiple) chosen.resize(1);
  auto session = call->app()->session_paths();
  auto paths = nlohmann::json::array();
  for (const auto& path : chosen) {
    auto joined = request.kind == Kind::OpenFolders ? session->add_folder(path)
                  : request.kind == Kind::Save      ? session->add_save_target(path)
                                                    : session->add_file(path);
    // One path the session refuses rejects the whole answer, even when earlier paths were already
    // added.
    if (!joined) return call->reject(joined.error());
    paths.push_back(path.string());
  }
  // Single-choice answers resolve with the path string itself; multiple-choice answers resolve
  // with the array.
  call->resolve(request.kind == Kind::Save || !request.multiple ? paths[0] : paths);
}

#ifdef SHELL_TEST_HOOKS
// Tests answer for the user: SHELL_TEST_DIALOG_ANSWER holds the chosen paths, one a
// line, or nothing for a cancel. Unset, the real dialog shows.
std::optional<std::vector<fs::path>> test_answer() {
  const char* value = std::getenv("SHELL_TEST_DIALOG_ANSWER");
  if (!value) return std::nullopt;
  std::vector<fs::path> chosen;
  std::istringstream lines(value);
  for (std::string line; std::getline(lines, line);) {
    // Blank lines are skipped, so an empty variable yields an empty list, which answer treats as a
    // cancel.
    if (!line.empty()) chosen.emplace_back(line);
  }
  return chosen;
}
#endif

}  // namespace

void DialogPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  if (command != "save" && command != "open") return reject_unknown(call);
  auto request = read_request(command, *call);
  if (!request) return call->reject(request.error());
#ifdef SHELL_TEST_HOOKS
  // When the test variable is set, the call is answered at once and no dialog is ever shown.
  if (auto chosen = test_answer()) return answer(call, *request, std::move(*chosen));
#endif
  // The callback takes a copy of the request because invoke returns long before the user answers.
  call->app()->desktop().choose_files(call->caller().window_label, *request,
                                      [call, request = *request](std::vector<fs::path> chosen) {
                                        answer(call, request, std::move(chosen));
                                      });
}

}  // namespace shell::plugins
