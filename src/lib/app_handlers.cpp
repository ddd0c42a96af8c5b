#include "app_handlers.hpp"

#include <cstdio>

#include "commands/platform_info.hpp"
#include "shell/log_text.hpp"
#include "shell/redact.hpp"

namespace murvel {
namespace {

// The window operations and emits here fail only when the window has just closed or the
// app is exiting: nothing is left to act on, so their results are dropped on purpose.
void bring_forward(const shell::WindowPtr& main) {
  (void)main->show();
  (void)main->unminimize();
  (void)main->set_focus();
}

std::string escape_debug(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buffer[12];
          std::snprintf(buffer, sizeof(buffer), "\\u{%x}", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace

void on_window_event(const shell::AppPtr& app, const shell::WindowPtr& window,
                     const shell::WindowEvent& event) {
  // Only a close request on the main window takes the satellite windows with it.
  if (event.kind != shell::WindowEventKind::CloseRequested || window->label() != "main") return;
  for (const char* label : kSatelliteWindows) {
    if (auto satellite = app->get_window(label)) (void)satellite->close();
  }
}

void on_menu_event(const shell::AppPtr& app, const std::string& id,
                   const shell::plugins::EndGuard& may_end) {
  auto main = app->get_window("main");
  // Without a main window, no menu command runs.
  if (!main) return;
  bring_forward(main);

  if (id == "logout") {
    (void)app->emit("menu-logout", nullptr);
  } else if (id == "view_tasks") {
    (void)app->emit("menu-view-tasks", nullptr);
  } else if (id == "close_to_tray") {
    // close_to_tray ends with the window hidden, after the bring_forward above.
    if (auto again = app->get_window("main")) (void)again->hide();
  } else if (id == "show_murvel_tray") {
    if (auto again = app->get_window("main")) bring_forward(again);
  } else if (id == "quit_murvel_tray") {
    // The orderly exit: captures stopped and joined, the database closed.
    may_end(app, [app](bool ending) {
      // The app exits only when the guard reports that ending may go ahead.
      if (ending) app->exit(0);
    });
  } else if (id == "new_conversation") {
    bring_forward(main);
    (void)app->emit("menu-new-conversation", nullptr);
  } else if (id == "check_for_updates") {
    (void)app->emit("check-for-updates", nullptr);
  } else if (id == "new_conversation_tray") {
    if (auto again = app->get_window("main")) {
      bring_forward(again);
      (void)app->emit("menu-new-conversation", nullptr);
    }
  } else if (id == "check_for_updates_tray") {
    if (auto again = app->get_window("main")) {
      (void)app->emit("check-for-updates", nullptr);
      bring_forward(again);
    }
  }
}

std::string format_args_for_log(const std::vector<std::string>& args) {
  std::string out = "[";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ", ";
    out += escape_debug(shell::redact_url(args[i]));
  }
  return out + "]";
}

void on_second_instance(const shell::AppPtr& app, const std::vector<std::string>& args,
                        const std::string&) {
  std::printf("Second instance detected with args: %s\n", format_args_for_log(args).c_str());
  std::fflush(stdout);
  if (args.size() < 2 || args[1].rfind("murvel://", 0) != 0) return;

  const auto& link = args[1];
  std::printf("Forwarding deep link to existing instance: %s\n",
              shell::log_safe(shell::redact_url(link)).c_str());
  std::fflush(stdout);
  auto main = app->get_window("main");
  // Without a main window the link is logged but not delivered.
  if (!main) return;
  (void)app->emit("deep-link-received", link);
  (void)main->set_focus();
  (void)main->show();
  (void)main->unminimize();
}

shell::Result<void> setup_hook(const shell::AppPtr&) {
  // If the platform info cannot be read, nothing is printed and setup still succeeds.
  if (auto info = get_platform_info()) {
    std::printf("Running on: %s\n", info->display_name.c_str());
    std::fflush(stdout);
  }
  return {};
}

}  // namespace murvel
