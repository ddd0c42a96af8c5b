/*
 * Tests that the dialog plugin's save and open answers widen the file scope by exactly what the
 * user chose, and that the real GTK file chooser shows what the page asked for. DialogPluginTest
 * answers each dialog through the SHELL_TEST_DIALOG_ANSWER environment variable. It then probes
 * the scope by writing through the fs plugin, where "forbidden path: " marks a refusal.
 * RealFileDialogTest routes choose_files to the GTK chooser instead. It finds the shown dialog
 * among the toplevel windows, inspects it, sends a response, and runs the main loop until the
 * started call is answered.
 */
#include "shell/plugins/dialog/dialog_plugin.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "plugin_call.hpp"
#include "recording_desktop.hpp"
#include "shell/gtk/file_chooser.hpp"
#include "shell/plugins/fs/fs_plugin.hpp"

namespace {

using nlohmann::json;

// The dialog is answered through the test hook; what the user "chose" must then be
// writable through the fs plugin for this session, and nothing next to it.
class DialogPluginTest : public ::testing::Test {
 protected:
  // Skips at run time when the hook is compiled out, since the dialog would otherwise wait for a
  // real user.
  void SetUp() override {
#ifndef SHELL_TEST_HOOKS
    GTEST_SKIP() << "the dialog answers only come from the test hook in test builds";
#endif
    // Every file lies under outside/, so a write to it succeeds only once a dialog has admitted
    // it.
    profile.dir.file("outside/picked.wav");
    profile.dir.file("outside/sibling.wav");
    profile.dir.file("outside/chosen/deep/a.wav");
  }
  void TearDown() override {
    ::unsetenv("SHELL_TEST_DIALOG_ANSWER");
  }

  // The answer is set in the environment before the call so the plugin finds it when the dialog
  // would show. TearDown clears it again.
  file_access_test::Answer choose(const std::string& command, json args,
                                  const std::string& answer) {
    ::setenv("SHELL_TEST_DIALOG_ANSWER", answer.c_str(), 1);
    return profile.call(dialog, command, std::move(args));
  }

  // Only two outcomes are accepted: success, or the exact refusal for this path. Any other error
  // fails the test as well as returning false.
  bool writable(file_access_test::Profile& in, const std::string& path) {
    auto answer = in.call(fs, "write_text_file", {{"path", path}, {"contents", "saved"}});
    EXPECT_TRUE(answer.ok || answer.value == "forbidden path: " + path) << answer.value;
    return answer.ok;
  }

  file_access_test::Profile profile;
  shell::plugins::DialogPlugin dialog;
  shell::plugins::FsPlugin fs;
};

TEST_F(DialogPluginTest, WhatTheUserChoseJoinsTheScopeAndNothingElse) {
  const std::string picked = profile.at("outside/picked.wav");
  const std::string sibling = profile.at("outside/sibling.wav");
  const std::string folder = profile.at("outside/chosen");
  const std::string fresh = profile.at("outside/new/export.zip");
  // hook_answer holds what the user chose, one path per line. answer is what the page gets back,
  // with null for a dialog that gave nothing.
  struct Case {
    std::string command;
    json args;
    std::string hook_answer;
    json answer;
    std::vector<std::string> writable;
    std::vector<std::string> still_forbidden;
  };
  // Save admits exactly the chosen file, never its folder or a neighbour. With an empty hook
  // answer the reply is null and nothing joins the scope. Open without multiple returns only the
  // first of two lines, so sibling stays forbidden. A chosen directory admits files below it, new
  // ones too, but not outside/chosen2, whose name merely starts with the same text.
  const std::vector<Case> cases = {
      {"save",
       {{"defaultPath", "export.zip"}, {"filters", {{{"name", "Zip"}, {"extensions", {"zip"}}}}}},
       fresh,
       fresh,
       {fresh},
       {profile.at("outside/new/other.zip"), profile.at("outside/new")}},
      {"save", json::object(), "", nullptr, {}, {fresh}},
      {"open", json::object(), picked, picked, {picked}, {sibling}},
      {"open",
       {{"multiple", true}},
       picked + "\n" + sibling,
       json{picked, sibling},
       {picked, sibling},
       {}},
      {"open", json::object(), picked + "\n" + sibling, picked, {picked}, {sibling}},
      {"open", {{"multiple", true}}, "", nullptr, {}, {picked}},
      {"open",
       {{"directory", true}},
       folder,
       folder,
       {folder + "/deep/a.wav", folder + "/deep/new.wav"},
       {sibling, profile.at("outside/chosen2")}},
  };
  for (const auto& c : cases) {
    // Each case is a run of its own: what an earlier one admitted must not leak in.
    file_access_test::Profile run;
    // Copies the path variables so the same folders resolve in the fresh run. Whatever the
    // previous run admitted stays with that run's app.
    run.app->variables = profile.app->variables;
    ::setenv("SHELL_TEST_DIALOG_ANSWER", c.hook_answer.c_str(), 1);
    auto answer = run.call(dialog, c.command, c.args);
    ASSERT_TRUE(answer.ok) << c.command << " " << c.args << ": " << answer.value;
    EXPECT_EQ(answer.value, c.answer) << c.command << " " << c.args;
    // The save case picks a file in outside/new, which does not exist yet. The folder is created
    // so the write can succeed, leaving the scope check as the only thing that decides.
    if (!c.writable.empty())
      std::filesystem::create_directories(profile.dir.path() / "outside/new");
    for (const auto& path : c.writable)
      EXPECT_TRUE(writable(run, path)) << c.command << " " << path;
    for (const auto& path : c.still_forbidden)
      EXPECT_FALSE(writable(run, path)) << c.command << " " << path;
  }
}

TEST_F(DialogPluginTest, AChoiceLastsForThisSessionOnly) {
  const std::string picked = profile.at("outside/picked.wav");
  ASSERT_EQ(choose("save", json::object(), picked).value, picked);
  EXPECT_TRUE(writable(profile, picked));

  // A fresh Profile with the same path variables stands for the next launch. The file admitted by
  // the earlier save must be forbidden there again.
  file_access_test::Profile next_run;
  next_run.app->variables = profile.app->variables;
  EXPECT_FALSE(writable(next_run, picked));
}

TEST_F(DialogPluginTest, RejectsMalformedFiltersWithoutShowingADialog) {
  const std::string error =
      "invalid type for key filters, expected a list of {name, extensions} with a list of "
      "strings as extensions";
  // Each filter value is wrong in a different way: not a list, an entry without extensions, and an
  // extension that is not a string. All three must fail with the same message.
  for (const json& filters :
       {json("zip"), json{{{"name", "Zip"}}}, json{{{"name", "Zip"}, {"extensions", {1}}}}}) {
    auto answer = choose("save", {{"filters", filters}}, profile.at("outside/picked.wav"));
    EXPECT_FALSE(answer.ok) << filters;
    EXPECT_EQ(answer.value, error) << filters;
  }
  // The hook answer never joined the scope, which shows that no dialog was answered for the
  // malformed requests.
  EXPECT_FALSE(writable(profile, profile.at("outside/picked.wav")));
  // An unknown command name is answered with a not-found error of the form "Command
  // plugin:dialog|message".
  EXPECT_EQ(choose("message", json::object(), "").value, "Command plugin:dialog|message not found");
}

// The GTK backend's file dialog, without a parent window.
class GtkDialogDesktop final : public testing_support::RecordingDesktop {
 public:
  // The window label is ignored and the chooser gets no parent, so it shows as a toplevel window
  // that shown_dialog can find.
  void choose_files(const std::string&, const shell::FileDialogRequest& request,
                    shell::FileDialogDone done) override {
    shell::gtk::show_file_chooser(nullptr, request, std::move(done));
  }
};

// Without the hook the real dialog shows; the test then plays the user, reaching into the
// dialog to check what it offers and to accept or cancel it.
class RealFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // gtk_init_check fails when no display can be reached, and the test is then skipped instead of
    // aborting.
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    ::unsetenv("SHELL_TEST_DIALOG_ANSWER");
    profile.dir.folder("outside/exports");
    // Sends the app's file dialogs to the GTK chooser instead of the recording desktop.
    profile.app->real_desktop = &desktop;
  }

  // Handles only the events already queued, without blocking, so the dialog is shown before
  // anything searches for it.
  static void pump() {
    while (gtk_events_pending()) gtk_main_iteration();
  }

  // Runs the loop until `done`; the dialog checks the chosen file on the loop before it
  // answers. A guard ends a wait that would otherwise never return.
  static void run_until(const std::function<bool()>& done) {
    // The ten-second timeout sets gave_up and removes itself. Until an event or that timeout
    // arrives, the loop blocks in g_main_context_iteration.
    bool gave_up = false;
    guint guard = g_timeout_add_seconds(
        10, [](gpointer flag) { return *static_cast<bool*>(flag) = true, G_SOURCE_REMOVE; },
        &gave_up);
    while (!done() && !gave_up) g_main_context_iteration(nullptr, TRUE);
    // A guard that fired has already removed itself, so it is removed here only while it is still
    // pending.
    if (!gave_up) g_source_remove(guard);
  }

  // Returns the last visible file chooser dialog among the toplevels, or null if there is none.
  // The visibility check skips choosers from earlier cases that are no longer shown.
  static GtkFileChooser* shown_dialog() {
    pump();
    GtkFileChooser* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window; window = window->next) {
      if (GTK_IS_FILE_CHOOSER_DIALOG(window->data) &&
          gtk_widget_get_visible(GTK_WIDGET(window->data)))
        found = GTK_FILE_CHOOSER(window->data);
    }
    // Frees only the list, not the windows in it.
    g_list_free(windows);
    return found;
  }

  // The names come back in the chooser's order, and the cases compare them with the order of the
  // filters argument.
  static std::vector<std::string> filter_names(GtkFileChooser* chooser) {
    std::vector<std::string> names;
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    for (GSList* filter = filters; filter; filter = filter->next) {
      names.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(filter->data)));
    }
    g_slist_free(filters);
    return names;
  }

  // Asks the first filter whether it would show a file with this display name. Returns false when
  // the chooser has no filters.
  static bool first_filter_takes(GtkFileChooser* chooser, const char* name) {
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    GtkFileFilterInfo info{GTK_FILE_FILTER_DISPLAY_NAME, nullptr, nullptr, name, nullptr};
    bool taken = filters && gtk_file_filter_filter(GTK_FILE_FILTER(filters->data), &info);
    g_slist_free(filters);
    return taken;
  }

  GtkDialogDesktop desktop;
  file_access_test::Profile profile;
  shell::plugins::DialogPlugin dialog;
  shell::plugins::FsPlugin fs;
};

TEST_F(RealFileDialogTest, ShowsWhatThePageAskedForAndAnswersTheUsersChoice) {
  const std::string folder = profile.at("outside/exports");
  struct Case {
    std::string command;
    json args;
    GtkFileChooserAction action;
    bool multiple;
    std::string current_name;
    std::vector<std::string> filters;
    std::vector<std::pair<std::string, bool>> filtered;  // by the first filter
    int response;
    json answer;
  };
  // The Text filter matches regardless of case and with or without a leading dot in the extension,
  // and it rejects a bare name like "txt". The save dialog takes its title and the file-name part
  // of defaultPath.
  const std::vector<Case> cases = {
      {"save",
       {{"title", "Export notes"},
        {"defaultPath", folder + "/notes.txt"},
        {"filters",
         {{{"name", "Text"}, {"extensions", {"txt", ".md"}}},
          {{"name", "All"}, {"extensions", {"*"}}}}}},
       GTK_FILE_CHOOSER_ACTION_SAVE,
       false,
       "notes.txt",
       {"Text", "All"},
       {{"a.txt", true}, {"NOTES.TXT", true}, {"b.Md", true}, {"c.wav", false}, {"txt", false}},
       GTK_RESPONSE_ACCEPT,
       folder + "/notes.txt"},
      {"open",
       {{"multiple", true}, {"filters", {{{"name", "Audio"}, {"extensions", {"mp3", "m4a"}}}}}},
       GTK_FILE_CHOOSER_ACTION_OPEN,
       true,
       "",
       {"Audio"},
       {{"a.MP3", true}, {"b.m4a", true}, {"c.mp4", false}},
       GTK_RESPONSE_CANCEL,
       nullptr},
      {"open",
       {{"directory", true}},
       GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
       false,
       "",
       {},
       {},
       GTK_RESPONSE_CANCEL,
       nullptr},
  };
  for (const auto& c : cases) {
    // The call is started rather than awaited, so the test can act as the user while it is
    // pending.
    auto answer = profile.start(dialog, c.command, c.args);
    // The dialog waits for the user without holding up the caller.
    EXPECT_FALSE(answer->answered) << c.command << " " << c.args;
    GtkFileChooser* chooser = shown_dialog();
    ASSERT_NE(chooser, nullptr) << c.command << " " << c.args;
    EXPECT_EQ(gtk_file_chooser_get_action(chooser), c.action);
    EXPECT_EQ(gtk_file_chooser_get_select_multiple(chooser) != FALSE, c.multiple);
    EXPECT_EQ(filter_names(chooser), c.filters);
    for (const auto& [name, taken] : c.filtered) {
      EXPECT_EQ(first_filter_takes(chooser, name.c_str()), taken) << name;
    }
    // Only the save case sets a title and a default name.
    if (c.action == GTK_FILE_CHOOSER_ACTION_SAVE) {
      EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(chooser)), std::string("Export notes"));
      gchar* name = gtk_file_chooser_get_current_name(chooser);
      EXPECT_EQ(std::string(name ? name : ""), c.current_name);
      g_free(name);
    }

    // Accepting the save dialog returns the path preselected from defaultPath. Cancelling returns
    // null.
    gtk_dialog_response(GTK_DIALOG(chooser), c.response);
    // The answer arrives through the main loop, so the loop is run until it comes.
    run_until([&] { return answer->answered; });
    ASSERT_TRUE(answer->answered) << c.command << " " << c.args;
    EXPECT_TRUE(answer->ok) << answer->value;
    EXPECT_EQ(answer->value, c.answer);
  }
  // Only the accepted save admitted a file. notes.txt is now writable, while other.txt in the same
  // folder stays forbidden.
  EXPECT_EQ(
      profile.call(fs, "write_text_file", {{"path", folder + "/notes.txt"}, {"contents", "x"}}).ok,
      true);
  EXPECT_EQ(
      profile.call(fs, "write_text_file", {{"path", folder + "/other.txt"}, {"contents", "x"}})
          .value,
      "forbidden path: " + folder + "/other.txt");
}

}  // namespace
