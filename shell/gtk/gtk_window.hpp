/*
 * Declares the GTK implementation of BackendWindow: a top-level GTK window holding one WebKit web
 * view, built only through the static create factory because the constructor is private. The
 * public commands and queries return Result values, and the private post and read templates take
 * an operation or query on the window itself. GTK and WebKit signals reach the static on_*
 * functions with the window as their data pointer. Those connections live in signals_, so they go
 * away with the window. alive_ and generation_ are atomics, so alive and page_generation read them
 * without a lock.
 */
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "../backend.hpp"
#include "file_drop.hpp"
#include "signal_connections.hpp"

namespace shell::gtk {

// Only named by reference in create, so a forward declaration is enough here.
class GtkBackend;

// A GTK window holding one WebKit web view.
class GtkWebWindow final : public BackendWindow, public std::enable_shared_from_this<GtkWebWindow> {
 public:
  // UI thread only.
  static std::shared_ptr<GtkWebWindow> create(const std::shared_ptr<BackendHost>& host,
                                              GtkBackend& backend, const WindowOptions& options);
  ~GtkWebWindow() override;

  // Returns a reference into the window, valid only while the window lives.
  const std::string& label() const override { return label_; }

  Result<void> show() override;
  Result<void> hide() override;
  Result<void> unminimize() override;
  Result<void> minimize() override;
  Result<void> maximize() override;
  Result<void> unmaximize() override;
  Result<void> toggle_maximize() override;
  Result<void> set_focus() override;
  Result<void> close() override;
  Result<void> set_size(LogicalSize size) override;
  Result<void> set_position(double x, double y) override;
  Result<void> set_ignore_cursor_events(bool ignore) override;
  Result<void> set_always_on_top(bool on_top) override;
  Result<void> set_fullscreen(bool fullscreen) override;
  Result<void> start_dragging() override;

  Result<PhysicalPosition> outer_position() override;
  Result<PhysicalPosition> inner_position() override;
  Result<PhysicalSize> outer_size() override;
  Result<PhysicalSize> inner_size() override;
  Result<double> scale_factor() override;
  Result<bool> is_visible() override;
  Result<bool> is_maximized() override;
  Result<bool> is_minimized() override;
  Result<bool> is_fullscreen() override;
  Result<bool> is_focused() override;
  Result<bool> is_always_on_top() override;
  Result<bool> is_decorated() override;
  Result<std::string> title() override;
  Result<std::string> url() override;

  // BackendWindow
  void evaluate(const std::string& script) override;
  // Returned by value, unlike ipc_key and label.
  std::string page_address() const override;
  const std::string& ipc_key() const override { return ipc_key_; }
  std::uint64_t page_generation() const override { return generation_.load(); }
  bool alive() const override { return alive_.load(); }

  // UI thread only.
  WebKitWebView* web_view() const { return view_; }
  // Yields nullptr while window_ is null instead of casting a null widget.
  GtkWindow* gtk_window() const { return window_ ? GTK_WINDOW(window_) : nullptr; }

 private:
  // Private so that every instance is made by create and owned by a shared_ptr, which
  // shared_from_this requires.
  GtkWebWindow(std::weak_ptr<BackendHost> app, std::string label);
  Result<void> post(std::function<void(GtkWebWindow&)> operation);
  template <typename T>
  Result<T> read(std::function<T(GtkWebWindow&)> query);
  void connect_signals();

  // Static because GObject signals take plain function pointers; the gpointer carries the
  // GtkWebWindow.
  static void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType,
                                   gpointer);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer);
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer);
  static void on_destroy(GtkWidget*, gpointer);
  static gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer);
  static gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState*, gpointer);
  static gboolean on_map(GtkWidget*, GdkEvent*, gpointer);
  static gboolean on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                            gpointer);

  // Weak so the window does not keep its host alive.
  std::weak_ptr<BackendHost> app_;
  std::string label_;
  std::string ipc_key_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::unique_ptr<FileDropTarget> file_drop_;
  std::atomic<bool> alive_{true};
  std::atomic<std::uint64_t> generation_{0};
  // Zero means no GdkWindowState flag is set.
  GdkWindowState state_ = static_cast<GdkWindowState>(0);
  bool always_on_top_ = false;
  bool resizable_ = true;
  bool sticky_ = false;
  std::optional<LogicalSize> min_size_;
  int last_width_ = 0, last_height_ = 0, last_x_ = 0, last_y_ = 0;
  bool closing_ = false;
  // Every handler here gets `this`: all go when the window is destroyed.
  SignalConnections signals_;
};

}  // namespace shell::gtk
