#include "run.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app_handlers.hpp"
#include "command_registry.hpp"
#include "context_thread.hpp"
#include "generate_context.hpp"
#include "shell/builder.hpp"
#include "shell/plugins/clipboard/clipboard_plugin.hpp"
#include "shell/plugins/deep_link/deep_link_plugin.hpp"
#include "shell/plugins/opener/opener_plugin.hpp"
#include "shell/plugins/process/process_plugin.hpp"
#include "shell/plugins/shell_open/shell_open_plugin.hpp"
#include "shell/plugins/single_instance/single_instance_plugin.hpp"

namespace murvel {

void run() {
  shell::Builder builder;
  // Registration order is initialisation order; the single-instance check comes last,
  // so a second start has opened the database before it hands over and exits.
  builder.plugin(std::make_unique<shell::plugins::OpenerPlugin>())
      .plugin(std::make_unique<shell::plugins::ShellOpenPlugin>())
      .plugin(std::make_unique<shell::plugins::DeepLinkPlugin>())
      .plugin(std::make_unique<shell::plugins::ProcessPlugin>())
      .plugin(std::make_unique<shell::plugins::ClipboardPlugin>())
      .plugin(std::make_unique<shell::plugins::SingleInstancePlugin>(&on_second_instance));
  builder.invoke_handler(&invoke_handler)
      .setup(&setup_hook)
      .on_window_event(&on_window_event)
      .on_menu_event(&on_menu_event);

  auto context = build_on_context_thread(&context_thread_main);
  if (!context) {
    std::fprintf(stderr, "%s\n", context.error().c_str());
    std::exit(101);
  }

  auto app = std::move(builder).build(std::move(*context));
  if (!app) {
    std::fprintf(stderr, "error while building the application: %s\n", app.error().c_str());
    std::exit(101);
  }
  std::exit((*app)->run());
}

}  // namespace murvel
