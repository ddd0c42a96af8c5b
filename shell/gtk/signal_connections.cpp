/*
 * Connects GObject signals and records each handler id with a weak pointer to its instance, so
 * disconnect_all can skip instances already finalized.
 */
#include "signal_connections.hpp"

namespace shell::gtk {

void SignalConnections::connect(gpointer instance, const char* signal, GCallback callback,
                                gpointer data) {
  // Held through unique_ptr so the weak pointer's address inside the Connection stays fixed while
  // the vector grows.
  auto connection = std::make_unique<Connection>(
      Connection{G_OBJECT(instance), g_signal_connect(instance, signal, callback, data)});
  g_object_add_weak_pointer(connection->instance,
                            reinterpret_cast<gpointer*>(&connection->instance));
  connections_.push_back(std::move(connection));
}

void SignalConnections::disconnect_all() {
  for (auto& connection : connections_) {
    if (!connection->instance) continue;
    g_signal_handler_disconnect(connection->instance, connection->id);
    g_object_remove_weak_pointer(connection->instance,
                                 reinterpret_cast<gpointer*>(&connection->instance));
  }
  connections_.clear();
}

}  // namespace shell::gtk
