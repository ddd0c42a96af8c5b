#include "opener_plugin.hpp"

#include "../../acl/plugin_scope_checks.hpp"
#include "../../app_handle.hpp"
#include "../../desktop.hpp"
#include "../plugin_args.hpp"
#include "external_link.hpp"
#include "link_interception.hpp"

namespace shell::plugins {

void OpenerPlugin::invoke(const std::string& command, const InvocationPtr& call,
                          const Grant& grant) {
  if (command == "open_url") {
    auto url = string_arg(*call, "url");
    if (!url) return call->reject(url.error());
    if (auto allowed = acl::check_open_url(grant, *url); !allowed)
      return call->reject(allowed.error());
    // Launching may wait on the desktop's handler; keep it off the UI thread.
    return call->app()->spawn([call, target = *url] {
      auto launched = call->app()->desktop().open_outside(target);
      launched ? call->resolve(nullptr) : call->reject(launched.error());
    });
  }
  if (command == "reveal_item_in_dir") {
    auto path = string_arg(*call, "path");
    if (!path) return call->reject(path.error());
    // The check resolves links on the disk, so it runs on the worker with the reveal.
    return call->app()->spawn([call, grant, given = *path] {
      const auto& app = call->app();
      auto checked = acl::check_open_path(grant, given, app->path_variables());
      if (!checked) return call->reject(checked.error());
      auto revealed = app->desktop().reveal_item(*checked);
      revealed ? call->resolve(nullptr) : call->reject(revealed.error());
    });
  }
  reject_unknown(call);
}

std::vector<std::string> OpenerPlugin::page_scripts() const {
  return {std::string(link_interception_script())};
}

}  // namespace shell::plugins
