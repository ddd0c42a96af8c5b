/*
 * Serves only the "open" command. It takes the required "path", rejects anything is_external_link
 * refuses, and opens the target outside the app on a spawned task. The call is resolved or
 * rejected from that task, with the desktop's result.
 */
#include "shell_open_plugin.hpp"

#include "../../app_handle.hpp"
#include "../../desktop.hpp"
#include "../opener/external_link.hpp"
#include "../plugin_args.hpp"

namespace shell::plugins {

void ShellOpenPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  if (command != "open") return reject_unknown(call);
  auto path = string_arg(*call, "path");
  if (!path) return call->reject(path.error());
  if (!is_external_link(*path)) return call->reject("Not allowed to open url " + *path);
  // The path is copied into the task so that it outlives this call.
  call->app()->spawn([call, target = *path] {
    auto launched = call->app()->desktop().open_outside(target);
    launched ? call->resolve(nullptr) : call->reject(launched.error());
  });
}

}  // namespace shell::plugins
