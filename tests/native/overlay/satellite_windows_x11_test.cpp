// The satellite windows on a real X server of the test's own: first without a window manager
// (geometry, replacement, hidden pages kept, click-through, the cursor thread), then under
// openbox (window states, focus left where it was, an iconified main window restored). One
// app start for every check; the commands go through the command table from a worker, as a
// page's calls do.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <sstream>
#include <thread>

#include "app/call.hpp"
#include "cursor/cursor_tracker.hpp"
#include "lib/command_registry.hpp"
#include "lib/generate_context.hpp"
#include "shell/builder.hpp"
#include "shell/core/app_core.hpp"
#include "shell/gtk/gtk_window.hpp"
#include "temp_folder.hpp"
// Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

#include "private_display.hpp"

using namespace testing_support;
using namespace std::chrono_literals;

namespace {

// The private X server is started at this size, so every expected position below is worked out
// from these two numbers. For example, the overlay's x is (1600 - 561) / 2 = 519 with integer
// division.
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;

// Builds a bare HTML page. Given a script name, it adds one script tag loading that path from the
// site root, which TestPages serves from the same table.
std::string page(const char* script) {
  std::string body = "<!doctype html><html><head><meta charset=\"utf-8\">";
  if (script) body += std::string("<script src=\"/") + script + "\"></script>";
  return body + "</head><body></body></html>";
}

// The script asks the shell to listen for the named event. Once that call resolves it sets the
// page title to "listening", which title() polls to learn that the page has run.
std::string listener(const char* event) {
  return std::string("window.__SHELL__.invoke('plugin:event|listen', {event: '") + event +
         "'}).then(function () { document.title = 'listening'; });";
}

// Small pages in place of the front end: the prompt listens for its readiness event, the
// overlay for the cursor.
class TestPages final : public shell::AssetProvider {
 public:
  // The table is built once, on first use. Any path not in it gives nullopt, and a hit is returned
  // as the page's bytes.
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const override {
    static const std::map<std::string, std::string, std::less<>> pages = {
        {"/index.html", page(nullptr)},
        {"/overlay.html", page("listen-cursor.js")},
        {"/notification.html", page("listen-ready.js")},
        {"/popup.html", page(nullptr)},
        {"/auto-record-popup.html", page(nullptr)},
        {"/listen-cursor.js", listener("cursor-move")},
        {"/listen-ready.js", listener("notification-ui-ready")},
    };
    auto found = pages.find(key);
    if (found == pages.end()) return std::nullopt;
    return std::vector<std::uint8_t>(found->second.begin(), found->second.end());
  }
};

// What xwininfo says of a window.
struct XState {
  // All fields stay false or zero when the window has no X id or xwininfo reports nothing for it.
  bool exists = false;
  bool viewable = false;
  int x = 0, y = 0, width = 0, height = 0;
};

std::string hex(unsigned long xid) {
  std::ostringstream text;
  text << "0x" << std::hex << xid;
  return text.str();
}

// Reads the integer after the first occurrence of name; atoi skips the space after the colon, and
// a missing name gives 0.
int field(const std::string& text, const std::string& name) {
  auto at = text.find(name);
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + name.size());
}

// An id of 0, or output without a "Map State" line (the window is gone), gives the all-empty
// state. Viewable is read from the "IsViewable" map state.
XState xwininfo(unsigned long xid) {
  if (!xid) return {};
  auto out = command_output("xwininfo -id " + hex(xid) + " 2>/dev/null");
  if (out.find("Map State") == std::string::npos) return {};
  return {true,
          out.find("IsViewable") != std::string::npos,
          field(out, "Absolute upper-left X:"),
          field(out, "Absolute upper-left Y:"),
          field(out, "Width:"),
          field(out, "Height:")};
}

std::string xprop(unsigned long xid, const std::string& properties) {
  return command_output("xprop -id " + hex(xid) + " " + properties + " 2>/dev/null");
}

// Parses the first hex number after "0x" in the root's _NET_ACTIVE_WINDOW. Without one it gives 0,
// which matches no window id.
unsigned long active_window() {
  auto out = command_output("xprop -root _NET_ACTIVE_WINDOW 2>/dev/null");
  auto at = out.find("0x");
  return at == std::string::npos ? 0 : std::strtoul(out.c_str() + at, nullptr, 16);
}

// Opens its own connection to the display named by the environment and moves the pointer to
// absolute (x, y) on the current screen (-1). If asked, it then presses and releases button 1.
// XSync has the server process the events before the connection closes.
void fake_pointer(int x, int y, bool click) {
  auto* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  if (click) {
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
  }
  XSync(display, False);
  XCloseDisplay(display);
}

// Returning FALSE lets the press go on to other handlers, so counting never changes what the
// window does with the click.
gboolean count_press(GtkWidget*, GdkEvent*, gpointer counter) {
  ++*static_cast<std::atomic<int>*>(counter);
  return FALSE;
}

// Drives the app from a worker thread; the event loop runs on the test's main thread.
class Driver {
 public:
  // Every method is called from the worker thread; anything that touches GTK goes through on_ui.
  explicit Driver(shell::AppPtr app) : app_(std::move(app)) {}

  // Queues work on the main loop and blocks for its result. The promise is shared so that a task
  // running after the 30 s timeout still has somewhere to put its value. The timeout throws, so a
  // stuck loop fails the run instead of hanging it.
  template <typename T>
  T on_ui(std::function<T()> work) {
    auto promise = std::make_shared<std::promise<T>>();
    auto answer = promise->get_future();
    app_->run_on_main([promise, work] { promise->set_value(work()); });
    if (answer.wait_for(30s) != std::future_status::ready) throw std::runtime_error("UI hung");
    return answer.get();
  }

  // Gives null when no window has the label or it is not a GTK web window.
  std::shared_ptr<shell::gtk::GtkWebWindow> window(const std::string& label) {
    return std::dynamic_pointer_cast<shell::gtk::GtkWebWindow>(app_->get_window(label));
  }

  // Gives 0 while the window is missing or has no GDK surface yet, which xwininfo() then reports
  // as not existing.
  unsigned long xid(const std::string& label) {
    return on_ui<unsigned long>([this, label]() -> unsigned long {
      auto found = window(label);
      auto* gtk = found ? found->gtk_window() : nullptr;
      auto* surface = gtk ? gtk_widget_get_window(GTK_WIDGET(gtk)) : nullptr;
      return surface ? gdk_x11_window_get_xid(surface) : 0;
    });
  }

  XState state(const std::string& label) { return xwininfo(xid(label)); }

  // A command answers once its request is queued for the UI thread: this waits until the
  // UI thread has carried out everything queued before and the X server has it.
  void settle() {
    on_ui<bool>([] {
      gdk_display_sync(gdk_display_get_default());
      return true;
    });
  }

  std::string title(const std::string& label) {
    return on_ui<std::string>([this, label] {
      auto found = window(label);
      const char* text =
          found && found->web_view() ? webkit_web_view_get_title(found->web_view()) : nullptr;
      return std::string(text ? text : "");
    });
  }

  // Reads the core's count of deliveries of one event to one window; the app must be an AppCore.
  std::uint64_t deliveries(const std::string& label, const std::string& event) {
    auto* core = dynamic_cast<shell::core::AppCore*>(app_.get());
    auto all = core->events().delivered();
    return all[label][event];
  }

  // Counts live windows with this label, so a duplicate built by a second create shows up as 2.
  int count(const std::string& label) {
    int n = 0;
    for (const auto& each : app_->windows()) n += each->label() == label;
    return n;
  }

  // Expects success with a null answer. A failure is recorded, but the checks go on.
  void command(const std::string& name, nlohmann::json args = nlohmann::json::object()) {
    auto answer = call_command(app_, name, json_args(std::move(args)));
    EXPECT_TRUE(answer.ok && answer.value.is_null()) << name << ": " << answer.value.dump();
  }

  // Polls every 20 ms for up to 30 s. A timeout adds a non-fatal failure and returns false, so the
  // caller continues with its next check.
  bool until(const std::function<bool()>& condition, const std::string& what) {
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "timed out waiting for " << what;
        return false;
      }
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }

  // Waits for the window to be viewable, then reads its absolute screen geometry once.
  void expect_geometry(const std::string& label, int x, int y, int width, int height) {
    until([&] { return state(label).viewable; }, label + " on screen");
    auto now = state(label);
    EXPECT_EQ(now.x, x) << label;
    EXPECT_EQ(now.y, y) << label;
    EXPECT_EQ(now.width, width) << label;
    EXPECT_EQ(now.height, height) << label;
  }

  shell::AppPtr app_;
};

// Runs with no window manager, so the X geometry is exactly what the app asked for.
void overlay_checks(Driver& d) {
  d.command("create_overlay_window");
  auto first = d.window("overlay");
  ASSERT_NE(first, nullptr);
  // A second create closes the first overlay and builds a new one under the same label.
  d.command("create_overlay_window");
  EXPECT_FALSE(first->alive()) << "the first overlay was replaced";
  EXPECT_EQ(d.count("overlay"), 1);
  EXPECT_NE(d.window("overlay"), first);
  EXPECT_FALSE(d.state("overlay").viewable) << "built hidden";

  // A window below the overlay that counts the clicks reaching it.
  std::atomic<int> below_presses{0}, overlay_presses{0};
  // A full-screen, undecorated toplevel at 0,0. Without GDK_BUTTON_PRESS_MASK it would get no
  // presses to count.
  auto* below = d.on_ui<GtkWidget*>([&] {
    auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), kScreenWidth, kScreenHeight);
    gtk_window_move(GTK_WINDOW(window), 0, 0);
    gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK);
    g_signal_connect(window, "button-press-event", G_CALLBACK(count_press), &below_presses);
    gtk_widget_show(window);
    return window;
  });
  // The window must be mapped before the clicks; otherwise a press through the overlay would land
  // on the root window.
  d.until([&] { return d.on_ui<bool>([&] { return gtk_widget_get_mapped(below) != FALSE; }); },
          "the window below");

  // Click-through asked for before the overlay has an X window: applied once it has one.
  d.command("set_overlay_ignore_cursor", {{"ignore", true}});
  d.command("show_overlay_window");
  // Centred horizontally, (1600 - 561) / 2 = 519, and 48 from the top.
  d.expect_geometry("overlay", (kScreenWidth - 561) / 2, 48, 561, 416);
  // Counts "561x416" across the whole tree, so a replaced overlay still on the server would show
  // as a second match.
  auto tree = command_output("xwininfo -root -tree");
  std::size_t overlays = 0;
  for (auto at = tree.find("561x416"); at != std::string::npos; at = tree.find("561x416", at + 1))
    ++overlays;
  EXPECT_EQ(overlays, 1u) << "one overlay on the X server";

  // A press may reach a window's handler more than once (core and XInput events): the
  // checks count which window it reached, not how often.
  const int inside_x = (kScreenWidth - 561) / 2 + 280, inside_y = 48 + 208;
  fake_pointer(inside_x, inside_y, true);
  d.until([&] { return below_presses > 0; }, "a click through the overlay");

  // The counter goes on the web view, which fills the overlay and takes the press once
  // click-through is off.
  d.on_ui<bool>([&] {
    g_signal_connect(d.window("overlay")->web_view(), "button-press-event", G_CALLBACK(count_press),
                     &overlay_presses);
    return true;
  });
  d.command("set_overlay_ignore_cursor", {{"ignore", false}});
  // settle() makes the changed input region reach the X server before the fake click, so the click
  // cannot race it.
  d.settle();
  // Only growth is compared, since one press may be counted more than once.
  int below_before = below_presses;
  fake_pointer(inside_x, inside_y, true);
  d.until([&] { return overlay_presses > 0; }, "a click on the overlay");
  EXPECT_EQ(below_presses, below_before) << "the overlay took the click";

  d.command("set_overlay_ignore_cursor", {{"ignore", true}});
  d.settle();
  int overlay_before = overlay_presses;
  fake_pointer(inside_x, inside_y, true);
  d.until([&] { return below_presses > below_before; }, "a click through again");
  EXPECT_EQ(overlay_presses, overlay_before);
  // Removed so that the later checks, under a window manager, have no extra full-screen window.
  d.on_ui<bool>([&] {
    gtk_widget_destroy(below);
    return true;
  });
}

// The prompt is kept and only hidden, the popup is reused and then closed, and the notice is
// replaced.
void card_checks(Driver& d) {
  d.command("ensure_notification_window");
  // Ensure builds the prompt hidden only when it is missing, so the second call adds nothing.
  d.command("ensure_notification_window");
  EXPECT_EQ(d.count("notification"), 1);
  // The hidden prompt's page loads and runs.
  d.until([&] { return d.title("notification") == "listening"; }, "the hidden prompt's page");
  EXPECT_FALSE(d.state("notification").viewable) << "ensure shows nothing";

  d.command("create_notification_window");
  // Top right with a 20-pixel margin: 1600 - 378 - 20 = 1202, y 20.
  d.expect_geometry("notification", kScreenWidth - 378 - 20, 20, 378, 80);
  d.until([&] { return d.deliveries("notification", "notification-ui-ready") == 1; },
          "one readiness event");
  auto prompt = d.window("notification");
  // Kept to prove that showing again reuses the loaded page.
  auto generation = prompt->page_generation();

  // Close only hides the prompt; the window and its page stay.
  d.command("close_notification_window");
  d.until([&] { return !d.state("notification").viewable; }, "the prompt hidden");
  d.command("create_notification_window");
  d.until([&] { return d.state("notification").viewable; }, "the prompt shown again");
  EXPECT_EQ(d.window("notification"), prompt) << "the same window";
  EXPECT_EQ(prompt->page_generation(), generation) << "the same page, not reloaded";
  // Each later create sends the readiness event again, so the count goes from 1 to 2.
  d.until([&] { return d.deliveries("notification", "notification-ui-ready") == 2; },
          "the second readiness event");

  d.command("create_popup_window");
  auto popup = d.window("popup");
  d.command("create_popup_window");
  EXPECT_EQ(d.count("popup"), 1);
  EXPECT_EQ(d.window("popup"), popup) << "the second create found the first popup";
  d.expect_geometry("popup", kScreenWidth - 378 - 20, 20, 378, 80);
  // Only the height changes; x must stay 1202.
  d.command("set_popup_size", {{"width", 378}, {"height", 150}});
  d.until([&] { return d.state("popup").height == 150; }, "the popup resized");
  EXPECT_EQ(d.state("popup").x, kScreenWidth - 378 - 20) << "a resize does not move it";
  d.command("close_popup_window");
  // Unlike the prompt, a closed popup leaves the window list.
  d.until([&] { return d.count("popup") == 0; }, "the popup closed");

  d.command("create_auto_record_popup",
            {{"platform", "google_meet"}, {"platformDisplayName", "Google Meet"}});
  auto notice = d.window("auto_record_popup");
  ASSERT_NE(notice, nullptr);
  // The old notice dies, and the new one carries the new texts in its address.
  d.command("create_auto_record_popup",
            {{"platform", "zoom"}, {"platformDisplayName", "Zoom & Co"}});
  EXPECT_FALSE(notice->alive());
  EXPECT_EQ(d.count("auto_record_popup"), 1);
  auto address = d.window("auto_record_popup")->url();
  ASSERT_TRUE(address);
  // Query values are percent-encoded: a space as %20 and & as %26.
  EXPECT_EQ(
      *address,
      "app://localhost/auto-record-popup.html?platform=zoom&platformDisplayName=Zoom%20%26%20Co");
  // Flush with the right edge, with no margin: 1600 - 378 = 1222.
  d.expect_geometry("auto_record_popup", kScreenWidth - 378, 20, 378, 80);
}

void cursor_checks(Driver& d) {
  // The overlay's listener must be in place first, or cursor-move events could arrive before the
  // page takes them.
  d.until([&] { return d.title("overlay") == "listening"; }, "the overlay listening");
  d.command("start_cursor_tracking");
  // Starting a second time must still answer null.
  d.command("start_cursor_tracking");
  // Ten pointer moves along y = 300, from x 100 to 190.
  for (int step = 0; step < 10; ++step) fake_pointer(100 + step * 10, 300, false);
  d.until([&] { return d.deliveries("overlay", "cursor-move") >= 3; }, "cursor-move events");
}

// Looks at the states the window manager records and at which window it makes active.
void window_manager_checks(Driver& d, PrivateDisplay& display) {
  ASSERT_TRUE(display.start_window_manager()) << "openbox did not start";
  auto main = d.xid("main");
  d.command("focus_main_window");
  // The main window must be active first, so the later check that no satellite took the focus
  // means something.
  d.until([&] { return active_window() == main; }, "the main window focused");

  // New satellites appear without taking the focus.
  d.command("create_overlay_window");
  d.command("show_overlay_window");
  // The prompt hidden and shown again keeps its states (once the manager let it go).
  d.command("close_notification_window");
  // Waits until WM_STATE is no longer Normal, so the manager has let the hidden prompt go before
  // it is shown again.
  d.until(
      [&] { return xprop(d.xid("notification"), "WM_STATE").find("Normal") == std::string::npos; },
      "the prompt withdrawn");
  d.command("create_notification_window");
  d.command("create_auto_record_popup", {{"platform", "teams"}, {"platformDisplayName", "Teams"}});
  // Each satellite is waited for until the manager marks it above the others; then all its states
  // are read in one go.
  for (const char* label : {"overlay", "notification", "auto_record_popup"}) {
    d.until(
        [&] {
          return xprop(d.xid(label), "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") !=
                 std::string::npos;
        },
        std::string(label) + " managed");
    auto states = xprop(d.xid(label), "_NET_WM_STATE _NET_WM_DESKTOP");
    // Openbox shows a sticky window as one on every desktop (0xFFFFFFFF).
    for (const char* expected :
         {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "= 4294967295"}) {
      // ABOVE and SKIP_TASKBAR must be set, and the desktop must read 4294967295. The xwininfo
      // output helps to read a failure.
      EXPECT_NE(states.find(expected), std::string::npos)
          << label << " lacks " << expected << ": " << states
          << command_output("xwininfo -id " + hex(d.xid(label)));
    }
  }
  EXPECT_EQ(active_window(), main) << "a satellite took the focus";

  // Minimizing has no command, so it is called on the window on the UI thread; the result shows as
  // Iconic in WM_STATE.
  d.on_ui<bool>([&] { return d.window("main")->minimize().ok(); });
  d.until([&] { return xprop(main, "WM_STATE").find("Iconic") != std::string::npos; },
          "the main window iconified");
  // focus_main_window has to deiconify the window as well as activate it.
  d.command("focus_main_window");
  d.until([&] { return xprop(main, "WM_STATE").find("Normal") != std::string::npos; },
          "the main window restored");
  d.until([&] { return active_window() == main; }, "the restored main window focused");

  // Hiding unmaps the window, so the next focus_main_window has to show it again before it can be
  // active.
  d.command("hide_main_window");
  d.until([&] { return !d.state("main").viewable; }, "the main window hidden");
  d.command("focus_main_window");
  d.until([&] { return d.state("main").viewable && active_window() == main; },
          "the main window back and focused");
}

// One app run covers every check. The driver thread runs them while run() holds the main loop on
// this thread.
TEST(SatelliteWindowsOnX11, BuildPlaceShowAndLetClicksThrough) {
  PrivateDisplay display(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(display.ready()) << "Xvfb could not start";
  TempFolder home;
  // The XDG folders point at a temporary home, so the app's config, data and cache land there.
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    setenv(variable, home.path().c_str(), 1);

  auto context = murvel::generate_context();
  // Pages come from TestPages, and no plugins are loaded.
  context.assets = std::make_shared<TestPages>();
  context.config.plugins.clear();

  std::thread driver;
  shell::Builder builder;
  builder.invoke_handler(&murvel::invoke_handler)
      .setup([&driver, &display](const shell::AppPtr& app) -> shell::Result<void> {
        // The checks need their own thread: every on_ui call waits for the main loop, which run()
        // keeps busy.
        driver = std::thread([app, &display] {
          Driver d(app);
          // An exception, such as "UI hung" from on_ui, becomes a failure, so the thread still
          // reaches exit.
          try {
            d.until([&] { return d.state("main").viewable; }, "the main window");
            overlay_checks(d);
            card_checks(d);
            cursor_checks(d);
            window_manager_checks(d, display);
          } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
          }
          // Quit while the cursor thread runs: the exit joins it.
          app->exit(0);
        });
        return {};
      })
      .on_exit([] { murvel::cursor::cursor_tracker().stop(); });
  auto app = std::move(builder).build(std::move(context));
  ASSERT_TRUE(app) << app.error();
  EXPECT_EQ((*app)->run(), 0);
  // Joined only after run() returns, because the thread itself ends the run through exit.
  driver.join();
  EXPECT_FALSE(murvel::cursor::cursor_tracker().tracking());
}

// Both screen corners are included; 1599,999 is the last pixel of the 1600 by 1000 screen.
TEST(CursorOnX11, ReadsWhereXTestMovedThePointer) {
  PrivateDisplay display(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(display.ready()) << "Xvfb could not start";
  auto source = murvel::cursor::open_cursor_source();
  ASSERT_TRUE(source) << source.error();
  for (auto [x, y] : {std::pair{321, 123}, std::pair{0, 0}, std::pair{1599, 999}}) {
    fake_pointer(x, y, false);
    // fake_pointer has already synced the move, so the position can be read at once.
    auto position = (*source)->position();
    ASSERT_TRUE(position);
    EXPECT_EQ(position->x, x);
    EXPECT_EQ(position->y, y);
  }
}

}  // namespace
