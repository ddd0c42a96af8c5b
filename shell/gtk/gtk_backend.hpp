#pragma once

#include <webkit2/webkit2.h>

#include <memory>

#include "../app_folders.hpp"
#include "../backend.hpp"
#include "signal_connections.hpp"
#include "web_downloads.hpp"

namespace shell::gtk {

// GTK 3 + WebKitGTK: one shared web context for every window (persistent storage, the
// asset scheme, downloads, automation), the GTK main loop, and the desktop's clipboard,
// file dialogs and link handlers.
class GtkBackend final : public Backend {
 public:
  // After gtk_init, on the thread that will run the loop.
  GtkBackend(std::weak_ptr<BackendHost> host, const AppFolders& folders, bool automation);
  ~GtkBackend() override;

  bool on_ui_thread() const override;
  void post_to_ui(std::function<void()> job) override;
  Result<BackendWindowPtr> create_window(const WindowOptions& options) override;
  void run_loop() override;
  void quit_loop() override;
  Result<void> relaunch() override;

  Result<void> open_outside(const std::string& uri) override;
  Result<void> reveal_item(const std::filesystem::path& item) override;
  void write_clipboard_text(const std::string& text) override;
  void read_clipboard_text(std::function<void(std::optional<std::string>)> done) override;
  void choose_files(const std::string& parent_label, const FileDialogRequest& request,
                    FileDialogDone done) override;
  std::optional<Monitor> primary_monitor() override;

  WebKitWebContext* web_context() const { return web_context_; }
  WebDownloads* downloads() const { return downloads_.get(); }
  bool automation() const { return automation_; }

 private:
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession*, gpointer);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer);

  std::weak_ptr<BackendHost> host_;
  bool automation_;
  WebKitWebContext* web_context_ = nullptr;
  std::unique_ptr<WebDownloads> downloads_;
  SignalConnections signals_;
};

}  // namespace shell::gtk
