#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>

#include "../downloads/download_folder.hpp"
#include "../downloads/download_policy.hpp"

namespace shell::gtk {

// Saves the files our own pages hand out as blob: or data: downloads into the user's
// downloads folder, the way a browser does, and refuses every other download.
// UI thread only; must outlive the web context's downloads.
class WebDownloads {
 public:
  WebDownloads(WebKitWebContext* context, std::optional<std::filesystem::path> folder,
               downloads::IsAppUrl is_app_url);
  ~WebDownloads();
  WebDownloads(const WebDownloads&) = delete;
  WebDownloads& operator=(const WebDownloads&) = delete;

  // Turns a blob: or data: link our page follows into a download instead of a navigation.
  // Connect before the view's own navigation policy.
  void watch(WebKitWebView* view);

 private:
  struct Active;
  static void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer self);
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
  static gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer self);
  static void on_created_destination(WebKitDownload* download, gchar* destination, gpointer self);
  static void on_failed(WebKitDownload* download, GError* error, gpointer self);
  static void on_finished(WebKitDownload* download, gpointer self);

  WebKitWebContext* context_;
  gulong started_handler_ = 0;
  std::optional<downloads::DownloadFolder> folder_;
  downloads::IsAppUrl is_app_url_;
};

}  // namespace shell::gtk
