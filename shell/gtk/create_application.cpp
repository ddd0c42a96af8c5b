/*
 * Builds the GTK application. It checks the context, names the program, opens the display and
 * reads --automation from the process's own arguments. It then resolves the app's folders and
 * starts an AppCore with a GtkBackend, returning it wrapped as an Application. Each failing step
 * returns its error instead of an application.
 */
#include <gtk/gtk.h>

#include <algorithm>

#include "../builder.hpp"
#include "../core/app_core.hpp"
#include "../linux/process_args.hpp"
#include "gtk_backend.hpp"
#include "main_thread.hpp"

namespace shell {

Result<std::unique_ptr<Application>> create_application(Context context,
                                                        std::vector<PluginPtr> plugins,
                                                        Handlers handlers) {
  if (!context.assets || !context.authority)
    return make_error("the context has no assets or no capability set");
  // Records the calling thread as the main thread before GTK is initialised on that same thread.
  gtk::mark_main_thread();
  // Task switchers and docks know the program by its window class, and match it to its
  // desktop entry by it (StartupWMClass).
  g_set_prgname(context.config.product_name.c_str());
  gdk_set_program_class(context.config.product_name.c_str());
  g_set_application_name(context.config.product_name.c_str());
  if (!gtk_init_check(nullptr, nullptr))
    return make_error("cannot open a display for the event loop");
  auto args = linux_process::own_arguments();
  // Only an argument that is exactly "--automation" turns automation on; "--automation=1" does
  // not.
  bool automation = std::find(args.begin(), args.end(), "--automation") != args.end();

  auto folders = resolve_app_folders(context.config.identifier);
  if (!folders) return make_error(folders.error());
  auto core =
      std::make_shared<core::AppCore>(std::move(context), std::move(plugins), std::move(handlers));
  auto backend = std::make_unique<gtk::GtkBackend>(core, *folders, automation);
  // The backend and the returned application both hold the same shared core.
  if (auto started = core->start(std::move(backend), *folders); !started)
    return make_error(started.error());
  return std::unique_ptr<Application>(std::make_unique<core::CoreApplication>(core));
}

}  // namespace shell
