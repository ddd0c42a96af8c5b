/*
 * Records which thread drives the GTK loop, and queues jobs on the GLib default main context
 * through one-shot idle sources.
 */
#include "main_thread.hpp"

#include <glib.h>

#include <thread>

namespace shell::gtk {
namespace {

// The thread that initialised GTK; the event loop runs on it.
std::thread::id& main_thread_id() {
  static std::thread::id id;
  return id;
}

}  // namespace

void mark_main_thread() {
  main_thread_id() = std::this_thread::get_id();
}

bool is_main_thread() {
  return std::this_thread::get_id() == main_thread_id();
}

void post_to_main(std::function<void()> job) {
  // Boxed on the heap because the idle source carries one pointer; the destroy notify deletes it
  // once the source is removed.
  auto* boxed = new std::function<void()>(std::move(job));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace shell::gtk
