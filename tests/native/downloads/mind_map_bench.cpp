// The mind-map panel in WebKitGTK with the 2,000-node stand-in map, beside the same panel with
// the 7-node flow map: time to the first painted map, frame time while the wheel pans, the
// time of one capture at the panel's ratio, and the web process's peak memory.
// Usage: mind_map_bench <folder of the built harness>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "harness_scheme.hpp"

namespace fs = std::filesystem;

namespace {

pid_t parent_of(const fs::path& stat_file) {
  std::ifstream in(stat_file);
  std::string line;
  std::getline(in, line);
  // The command name may hold blanks and brackets; the fields after it are plain.
  auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  char state = 0;
  int parent = -1;
  std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent);
  return parent;
}

std::string name_of(const fs::path& process) {
  std::ifstream in(process / "comm");
  std::string name;
  std::getline(in, name);
  return name;
}

// The web processes this process started, sandboxed or not: every descendant so named.
std::vector<pid_t> web_processes() {
  std::vector<pid_t> family{getpid()};
  std::vector<pid_t> found;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      auto name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      pid_t pid = std::stoi(name);
      if (std::find(family.begin(), family.end(), pid) != family.end()) continue;
      auto parent = parent_of(entry.path() / "stat");
      if (std::find(family.begin(), family.end(), parent) == family.end()) continue;
      family.push_back(pid);
      grew = true;
      if (name_of(entry.path()).rfind("WebKitWebProces", 0) == 0) found.push_back(pid);
    }
  }
  return found;
}

long peak_rss_kib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

struct Figures {
  nlohmann::json page;
  long peak_kib = 0;
};

Figures run(const fs::path& harness, const std::string& map) {
  auto* context = webkit_web_context_new_ephemeral();
  testing_support::register_harness_scheme(context, harness);
  auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);
  // WebKit paints a window that X reports as obscured about once a second.
  gtk_window_present(GTK_WINDOW(window));
  webkit_web_view_load_uri(view, ("app://localhost/bench.html?map=" + map).c_str());

  std::string title;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, FALSE);
    const char* now = webkit_web_view_get_title(view);
    title = now ? now : "";
    if (title.rfind("done ", 0) == 0 || title.rfind("failed", 0) == 0) break;
  }
  Figures figures;
  if (title.rfind("done ", 0) != 0) {
    std::fprintf(stderr, "the %s map gave no figures: %s\n", map.c_str(), title.c_str());
  } else {
    figures.page = nlohmann::json::parse(title.substr(5));
    for (auto pid : web_processes())
      figures.peak_kib = std::max(figures.peak_kib, peak_rss_kib(pid));
  }
  gtk_widget_destroy(window);
  g_object_unref(context);
  // Let the context's processes go before the next one starts.
  for (int i = 0; i < 200; ++i) g_main_context_iteration(nullptr, FALSE);
  return figures;
}

void print(const char* what, double large, double small, const char* unit) {
  std::printf("  %-24s %9.1f %-3s  (%5.1f x the 7-node map's %.1f)\n", what, large, unit,
              small > 0 ? large / small : 0.0, small);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || !fs::exists(fs::path(argv[1]) / "bench.html")) {
    std::fprintf(stderr, "usage: mind_map_bench <built harness folder with bench.html>\n");
    return 2;
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "mind_map_bench: no display\n");
    return 2;
  }
  const fs::path harness = argv[1];
  auto small = run(harness, "small");
  auto large = run(harness, "large");
  if (large.page.is_null() || small.page.is_null()) return 1;
  std::printf("Mind map of %d nodes in WebKitGTK (1280 x 800 window):\n",
              large.page["nodes"].get<int>());
  print("first render", large.page["firstRenderMs"], small.page["firstRenderMs"], "ms");
  print("pan frame, mean", large.page["panFrameMeanMs"], small.page["panFrameMeanMs"], "ms");
  print("pan frame, 95th pct", large.page["panFrameP95Ms"], small.page["panFrameP95Ms"], "ms");
  print("PNG capture", large.page["captureMs"], small.page["captureMs"], "ms");
  print("web process peak RSS", large.peak_kib / 1024.0, small.peak_kib / 1024.0, "MiB");
  return 0;
}
