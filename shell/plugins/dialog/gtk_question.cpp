/*
 * Shows a GTK yes-or-no message dialog and reports the choice through a callback once the user
 * responds. The callback is moved onto the heap and its pointer is handed to the response signal,
 * whose handler takes ownership and frees it after calling it.
 */
#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "../../gtk/gtk_window.hpp"
#include "question.hpp"

namespace shell::plugins {
namespace {

using Answered = std::function<void(bool)>;

void on_response(GtkDialog* dialog, gint response, gpointer data) {
  // Owning the pointer first frees the callback after it runs. The dialog is destroyed before the
  // answer runs.
  std::unique_ptr<Answered> answered(static_cast<Answered*>(data));
  gtk_widget_destroy(GTK_WIDGET(dialog));
  (*answered)(response == GTK_RESPONSE_ACCEPT);
}

}  // namespace

void ask_question(const AppPtr& app, const std::string& parent_label, const Question& question,
                  std::function<void(bool)> answered) {
#ifdef SHELL_TEST_HOOKS
  if (const char* preset = std::getenv("SHELL_TEST_QUESTION_ANSWER")) {
    answered(std::string_view(preset) == "confirm");
    return;
  }
#endif
  GtkWindow* parent = nullptr;
  // When the label names no GTK window, the dialog gets no parent and is not modal.
  if (auto window = std::dynamic_pointer_cast<gtk::GtkWebWindow>(app->get_window(parent_label))) {
    parent = window->gtk_window();
  }
  auto* dialog =
      gtk_message_dialog_new(parent, parent ? GTK_DIALOG_MODAL : GTK_DIALOG_DESTROY_WITH_PARENT,
                             GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", question.title.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                           question.message.c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), question.cancel_label.c_str(), GTK_RESPONSE_CANCEL,
                         question.confirm_label.c_str(), GTK_RESPONSE_ACCEPT, nullptr);
  // Cancel is the default response, and any response but accept counts as no, including closing
  // the dialog.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  g_signal_connect(dialog, "response", G_CALLBACK(&on_response), new Answered(std::move(answered)));
  // show, not run: run would spin a nested loop and hold the UI thread's caller.
  gtk_widget_show(dialog);
}

}  // namespace shell::plugins
