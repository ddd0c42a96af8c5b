#include "process_plugin.hpp"

#include "../../app_handle.hpp"
#include "../plugin_args.hpp"

namespace shell::plugins {

void ProcessPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  if (command == "restart") {
    call->resolve(nullptr);
    return call->app()->restart();
  }
  if (command == "exit") {
    auto code = number_arg(*call, "code");
    call->resolve(nullptr);
    return call->app()->exit(code ? static_cast<int>(*code) : 0);
  }
  reject_unknown(call);
}

}  // namespace shell::plugins
