#include "file_chooser.hpp"

#include <gtk/gtk.h>

#include <cctype>
#include <memory>

namespace shell::gtk {
namespace {

namespace fs = std::filesystem;

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

struct PendingChooser {
  std::unique_ptr<GtkFileChooserNative, ObjectUnref> dialog;
  FileDialogDone done;
};

// GTK's patterns match case-sensitively; "*.[mM][pP]3" takes "talk.MP3" as well.
std::string extension_pattern(std::string extension) {
  if (extension.starts_with(".")) extension.erase(0, 1);
  if (extension == "*" || extension.empty()) return "*";
  std::string pattern = "*.";
  for (unsigned char c : extension) {
    if (std::isalpha(c)) {
      pattern += {'[', static_cast<char>(std::tolower(c)), static_cast<char>(std::toupper(c)), ']'};
    } else if (c == '*' || c == '?' || c == '[' || c == ']') {
      pattern += {'[', static_cast<char>(c), ']'};
    } else {
      pattern += static_cast<char>(c);
    }
  }
  return pattern;
}

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const auto& filter : filters) {
    auto* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const auto& extension : filter.extensions) {
      gtk_file_filter_add_pattern(gtk_filter, extension_pattern(extension).c_str());
    }
    gtk_file_chooser_add_filter(chooser, gtk_filter);
  }
}

// A folder opens the dialog there; a file path also preselects (or, to save, proposes)
// its name; a bare name is only proposed as the name to save under.
void apply_default_path(GtkFileChooser* chooser, const FileDialogRequest& request) {
  if (!request.default_path || request.default_path->empty()) return;
  fs::path path = *request.default_path;
  std::error_code error;
  if (fs::is_directory(path, error)) {
    gtk_file_chooser_set_current_folder(chooser, path.c_str());
    return;
  }
  if (path.is_absolute() && fs::is_directory(path.parent_path(), error)) {
    gtk_file_chooser_set_current_folder(chooser, path.parent_path().c_str());
  }
  if (request.kind == FileDialogRequest::Kind::Save) {
    gtk_file_chooser_set_current_name(chooser, path.filename().c_str());
  } else if (fs::is_regular_file(path, error)) {
    gtk_file_chooser_select_filename(chooser, path.c_str());
  }
}

void on_response(GtkNativeDialog*, gint response, gpointer data) {
  std::unique_ptr<PendingChooser> pending(static_cast<PendingChooser*>(data));
  std::vector<fs::path> chosen;
  if (response == GTK_RESPONSE_ACCEPT) {
    // Files without a local path (a remote location, say) cannot be handed to the page.
    GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(pending->dialog.get()));
    for (GSList* item = names; item; item = item->next) {
      chosen.emplace_back(static_cast<char*>(item->data));
      g_free(item->data);
    }
    g_slist_free(names);
  }
  pending->done(std::move(chosen));
}

}  // namespace

void show_file_chooser(GtkWindow* parent, const FileDialogRequest& request, FileDialogDone done) {
  using Kind = FileDialogRequest::Kind;
  auto action = request.kind == Kind::Save          ? GTK_FILE_CHOOSER_ACTION_SAVE
                : request.kind == Kind::OpenFolders ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                    : GTK_FILE_CHOOSER_ACTION_OPEN;
  auto* dialog = gtk_file_chooser_native_new(request.title ? request.title->c_str() : nullptr,
                                             parent, action, nullptr, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, request.kind != Kind::Save && request.multiple);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, request.kind == Kind::Save);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  add_filters(chooser, request.filters);
  apply_default_path(chooser, request);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), parent != nullptr);

  // The response handler takes ownership back, and with it the dialog's reference.
  auto pending = std::make_unique<PendingChooser>(
      PendingChooser{std::unique_ptr<GtkFileChooserNative, ObjectUnref>(dialog), std::move(done)});
  g_signal_connect(dialog, "response", G_CALLBACK(&on_response), pending.release());
  // show, not run: run would spin a nested loop and hold the UI thread's caller.
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace shell::gtk
