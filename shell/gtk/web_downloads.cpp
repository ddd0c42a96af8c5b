/*
 * Hooks WebKit's download signals to save accepted downloads into a DownloadFolder.
 * on_decide_policy turns a navigation the policy accepts into a download. on_download_started
 * checks the request again, cancels anything refused and attaches an Active record to the
 * download. The destination handler reserves a part file in the folder. The failed or finished
 * handler then abandons or completes that reservation, and Active.ended makes sure only one of
 * them acts.
 */
#include "web_downloads.hpp"

#include <cstdio>
#include <memory>
#include <string>

namespace shell::gtk {

// Per-download state, owned by the WebKitDownload through its object data and deleted when the
// download is finalized; created tells abandon whether the part file exists.
struct WebDownloads::Active {
  std::optional<downloads::Reservation> reservation;
  bool created = false;
  bool ended = false;
};

namespace {

constexpr const char* kActiveKey = "shell-web-download";

// Gives empty text when there is no view or it has no URI yet, so is_accepted_download always gets
// a string.
std::string page_of(WebKitWebView* view) {
  const char* uri = view ? webkit_web_view_get_uri(view) : nullptr;
  return uri ? uri : "";
}

std::string request_uri(WebKitDownload* download) {
  auto* request = webkit_download_get_request(download);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  return uri ? uri : "";
}

}  // namespace

WebDownloads::WebDownloads(WebKitWebContext* context, std::optional<std::filesystem::path> folder,
                           downloads::IsAppUrl is_app_url)
    : context_(context), is_app_url_(std::move(is_app_url)) {
  if (folder) folder_.emplace(std::move(*folder));
  // Passes this as data, so the handler must be disconnected before this object goes, as the
  // destructor does.
  started_handler_ = g_signal_connect(context_, "download-started",
                                      G_CALLBACK(&WebDownloads::on_download_started), this);
}

WebDownloads::~WebDownloads() {
  if (started_handler_) g_signal_handler_disconnect(context_, started_handler_);
}

void WebDownloads::watch(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(&WebDownloads::on_decide_policy), this);
}

gboolean WebDownloads::on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer data) {
  auto* self = static_cast<WebDownloads*>(data);
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // FALSE leaves the decision to later handlers, such as the view's own navigation policy.
  if (!target || !downloads::is_accepted_download(target, page_of(view), self->is_app_url_)) {
    return FALSE;
  }
  // TRUE marks the decision handled, so handlers connected after this one do not see it.
  webkit_policy_decision_download(decision);
  return TRUE;
}

void WebDownloads::on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  auto* self = static_cast<WebDownloads*>(data);
  // Checked again here because a download can start by paths other than a watched navigation.
  auto uri = request_uri(download);
  if (!downloads::is_accepted_download(uri, page_of(webkit_download_get_web_view(download)),
                                       self->is_app_url_)) {
    std::fprintf(stderr, "[shell] refused a download that no page of the app started\n");
    webkit_download_cancel(download);
    return;
  }
  g_object_set_data_full(G_OBJECT(download), kActiveKey, new Active{},
                         [](gpointer active) { delete static_cast<Active*>(active); });
  g_signal_connect(download, "decide-destination", G_CALLBACK(&WebDownloads::on_decide_destination),
                   self);
  g_signal_connect(download, "created-destination",
                   G_CALLBACK(&WebDownloads::on_created_destination), self);
  g_signal_connect(download, "failed", G_CALLBACK(&WebDownloads::on_failed), self);
  g_signal_connect(download, "finished", G_CALLBACK(&WebDownloads::on_finished), self);
}

gboolean WebDownloads::on_decide_destination(WebKitDownload* download, gchar* suggested,
                                             gpointer data) {
  auto* self = static_cast<WebDownloads*>(data);
  auto* active = static_cast<Active*>(g_object_get_data(G_OBJECT(download), kActiveKey));
  // No Active means the download was not accepted here; FALSE leaves the destination to other
  // handlers.
  if (!active) return FALSE;
  if (!self->folder_) {
    std::fprintf(stderr, "[shell] download refused: there is no downloads folder\n");
    webkit_download_cancel(download);
    return TRUE;
  }
  // A null suggested name is passed to the folder as empty text.
  auto reservation = self->folder_->reserve(suggested ? suggested : "");
  if (!reservation) {
    std::fprintf(stderr, "[shell] download refused: %s\n", reservation.error().c_str());
    webkit_download_cancel(download);
    return TRUE;
  }
  // WebKit writes into the reservation's part path, given as a file URI, and may not overwrite an
  // existing file there.
  active->reservation = *reservation;
  std::unique_ptr<gchar, decltype(&g_free)> uri(
      g_filename_to_uri(reservation->part.c_str(), nullptr, nullptr), &g_free);
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, uri.get());
  return TRUE;
}

void WebDownloads::on_created_destination(WebKitDownload* download, gchar*, gpointer) {
  if (auto* active = static_cast<Active*>(g_object_get_data(G_OBJECT(download), kActiveKey))) {
    active->created = true;
  }
}

void WebDownloads::on_failed(WebKitDownload* download, GError*, gpointer data) {
  auto* self = static_cast<WebDownloads*>(data);
  auto* active = static_cast<Active*>(g_object_get_data(G_OBJECT(download), kActiveKey));
  // ended keeps a failure from being handled twice and stops the later finished signal from
  // completing it.
  if (!active || active->ended) return;
  active->ended = true;
  if (active->reservation && self->folder_)
    self->folder_->abandon(*active->reservation, active->created);
}

// WebKit also reports a failed download as finished, after "failed".
void WebDownloads::on_finished(WebKitDownload* download, gpointer data) {
  auto* self = static_cast<WebDownloads*>(data);
  auto* active = static_cast<Active*>(g_object_get_data(G_OBJECT(download), kActiveKey));
  // A download cancelled before a destination was reserved has no reservation and nothing to
  // complete.
  if (!active || active->ended || !active->reservation || !self->folder_) return;
  active->ended = true;
  auto saved = self->folder_->complete(*active->reservation);
  if (!saved) std::fprintf(stderr, "[shell] %s\n", saved.error().c_str());
}

}  // namespace shell::gtk
