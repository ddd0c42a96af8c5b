#pragma once

#include <glib-object.h>

#include <memory>
#include <vector>

namespace shell::gtk {

// Signal handlers whose data is an object of ours, disconnected together when that
// object goes (or earlier, when its widget dies), so no signal ever reaches freed data.
// An instance that was finalized first is skipped. UI thread only.
class SignalConnections {
 public:
  SignalConnections() = default;
  ~SignalConnections() { disconnect_all(); }
  SignalConnections(const SignalConnections&) = delete;
  SignalConnections& operator=(const SignalConnections&) = delete;

  void connect(gpointer instance, const char* signal, GCallback callback, gpointer data);
  void disconnect_all();

 private:
  struct Connection {
    GObject* instance;  // cleared by GObject when the instance is finalized
    gulong id;
  };
  std::vector<std::unique_ptr<Connection>> connections_;
};

}  // namespace shell::gtk
