/*
 * Serves the page's "restart" and "exit" commands. It first builds the ending action and then runs
 * it in one of two ways. Without a guard, it resolves the call and ends at once. With a guard, it
 * asks the guard on the main thread and resolves or rejects the call from the guard's answer.
 */
#include "process_plugin.hpp"

#include "../../app_handle.hpp"
#include "../plugin_args.hpp"

namespace shell::plugins {

void ProcessPlugin::invoke(const std::string& command, const InvocationPtr& call, const Grant&) {
  std::function<void()> end;
  if (command == "restart") {
    end = [app = call->app()] { app->restart(); };
  } else if (command == "exit") {
    auto code = number_arg(*call, "code");
    // A missing or non-numeric code exits with 0, and 3.7 becomes 3.
    end = [app = call->app(), code = code ? static_cast<int>(*code) : 0] { app->exit(code); };
  } else {
    return reject_unknown(call);
  }
  if (!guard_) {
    // The call is resolved before the ending action runs, so the page hears back first.
    call->resolve(nullptr);
    return end();
  }
  auto app = call->app();
  app->run_on_main([app, call, end = std::move(end), guard = guard_] {
    guard(app, [call, end](bool may_end) {
      if (!may_end) return call->reject("The user chose to keep the app running");
      call->resolve(nullptr);
      end();
    });
  });
}

}  // namespace shell::plugins
