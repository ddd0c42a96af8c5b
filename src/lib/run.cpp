/*
 * Wires the shell together and starts it: plugins, the command table, setup and event hooks, then
 * the compiled-in context, and finally the event loop, whose return value becomes the exit code.
 * The setup hook stores an input-device watch in a variable local to run, and the exit hook resets
 * it. The event loop runs inside run, so that variable stays alive for both lambdas. A failure to
 * build the context or the application is printed to stderr and ends the process with code 101.
 */
#include "run.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app_handlers.hpp"
#include "audio/audio_commands.hpp"
#include "audio/input_device_watch.hpp"
#include "capture_command_thread.hpp"
#include "command_registry.hpp"
#include "context_thread.hpp"
#include "cursor/cursor_tracker.hpp"
#include "database_migrations.hpp"
#include "generate_context.hpp"
#include "recording_guard.hpp"
#include "shell/builder.hpp"
#include "shell/plugins/autostart/autostart_plugin.hpp"
#include "shell/plugins/clipboard/clipboard_plugin.hpp"
#include "shell/plugins/deep_link/deep_link_plugin.hpp"
#include "shell/plugins/dialog/dialog_plugin.hpp"
#include "shell/plugins/fs/fs_plugin.hpp"
#include "shell/plugins/http/http_plugin.hpp"
#include "shell/plugins/opener/opener_plugin.hpp"
#include "shell/plugins/process/process_plugin.hpp"
#include "shell/plugins/shell_open/shell_open_plugin.hpp"
#include "shell/plugins/single_instance/single_instance_plugin.hpp"
#include "shell/plugins/sql/sql_plugin.hpp"
#include "shell/plugins/updater/updater_plugin.hpp"

namespace murvel {

void run() {
  shell::Builder builder;
  // Registration order is initialisation order; the single-instance check comes last,
  // so a second start has opened the database before it hands over and exits.
  builder.plugin(std::make_unique<shell::plugins::FsPlugin>())
      .plugin(std::make_unique<shell::plugins::HttpPlugin>())
      .plugin(std::make_unique<shell::plugins::UpdaterPlugin>())
      .plugin(std::make_unique<shell::plugins::OpenerPlugin>())
      .plugin(std::make_unique<shell::plugins::ShellOpenPlugin>())
      .plugin(std::make_unique<shell::plugins::DeepLinkPlugin>())
      .plugin(std::make_unique<shell::plugins::ProcessPlugin>(&confirm_end_while_recording))
      .plugin(std::make_unique<shell::plugins::ClipboardPlugin>())
      .plugin(std::make_unique<shell::plugins::DialogPlugin>())
      .plugin(std::make_unique<shell::plugins::SqlPlugin>(
          std::map<std::string, std::vector<shell::sql::Migration>>{
              {kDatabaseUrl, database_migrations()}}))
      .plugin(std::make_unique<shell::plugins::AutostartPlugin>())
      .plugin(std::make_unique<shell::plugins::SingleInstancePlugin>(&on_second_instance));
  // Microphones that come and go reach the pages while the app runs.
  std::unique_ptr<audio::InputDeviceWatch> device_watch;
  builder.invoke_handler(&invoke_handler)
      .setup([&device_watch](const shell::AppPtr& app) {
        // A failed watch is reported but does not stop start-up; the result of setup_hook still
        // decides.
        if (auto watch = audio::announce_input_device_changes(app)) {
          device_watch = std::move(*watch);
        } else {
          std::fprintf(stderr, "Input device changes will not be noticed: %s\n",
                       watch.error().c_str());
        }
        return setup_hook(app);
      })
      .on_window_event(&on_window_event)
      .on_menu_event([](const shell::AppPtr& app, const std::string& id) {
        on_menu_event(app, id, &confirm_end_while_recording);
      })
      .on_exit([&device_watch] {
        // Every way out (the window, the menu, a restart after an update) ends here: the
        // capture threads are stopped and joined before the shell closes the database.
        stop_capture_command_thread();
        audio::stop_audio_captures();
        // The watch is destroyed here at exit, because std::exit never unwinds run's frame.
        device_watch.reset();
        cursor::cursor_tracker().stop();
      });

  // The context is built before the application, on its own thread with the larger stack, and its
  // error text already says what failed.
  auto context = build_on_context_thread(&context_thread_main);
  if (!context) {
    std::fprintf(stderr, "%s\n", context.error().c_str());
    // Code 101 is the failure code named for malformed compiled-in data.
    std::exit(101);
  }

  auto app = std::move(builder).build(std::move(*context));
  if (!app) {
    std::fprintf(stderr, "error while building the application: %s\n", app.error().c_str());
    std::exit(101);
  }
  // The event loop's return value becomes the process exit code; run never returns normally.
  std::exit((*app)->run());
}

}  // namespace murvel
