// The mind-map panel's four downloads in WebKitGTK, from the click to the file in the
// downloads folder: the page is the panel alone (build/test/mind-map-harness), served from our
// own scheme under the app's content security policy.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "harness_scheme.hpp"
#include "shell/gtk/web_downloads.hpp"
#include "temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

// The harness folder comes from the MIND_MAP_HARNESS_DIR build definition.
const fs::path kHarness = MIND_MAP_HARNESS_DIR;

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Collects the command's standard output; if popen fails, the result is an empty string.
std::string run(const std::string& command) {
  std::array<char, 512> buffer{};
  std::string output;
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

// The ratio the capture may use: 4, held to 64 million pixels and 16,384 px per edge.
double capped_ratio(double width, double height) {
  // For 1550 × 5000: sqrt(64e6 / 7.75e6) ≈ 2.874, 16384 / 5000 ≈ 3.277, and 4, so the ratio is ≈
  // 2.874, giving 4454 × 14368 px, just under 64 million pixels.
  return std::min({4.0, std::sqrt(64e6 / (width * height)), 16384.0 / std::max(width, height)});
}

}  // namespace

TEST(MindMapExport, AllFourDownloadsLandInTheDownloadsFolder) {
  if (!fs::exists(kHarness / "index.html"))
    GTEST_FAIL() << "build the harness: make test builds it";
  if (!gtk_init_check(nullptr, nullptr)) GTEST_FAIL() << "no display";
  testing_support::TempFolder temp;
  auto downloads_dir = temp.path() / "Downloads";

  auto* context = webkit_web_context_new_ephemeral();
  testing_support::register_harness_scheme(context, kHarness);
  auto downloads = std::make_unique<shell::gtk::WebDownloads>(
      context, downloads_dir,
      [](std::string_view uri) { return uri.substr(0, 16) == "app://localhost/"; });

  auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  downloads->watch(view);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);
  webkit_web_view_load_uri(view, "app://localhost/index.html");

  // The page reports through its title: a title starting with "done" or "failed" ends the wait,
  // otherwise the loop stops after 4 minutes.
  std::string title;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
  while (std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, FALSE);
    const char* now = webkit_web_view_get_title(view);
    title = now ? now : "";
    if (title.rfind("done", 0) == 0 || title.rfind("failed", 0) == 0) break;
  }
  // The last download may still be moving from its part file to its name.
  const std::set<std::string> expected = {
      "weekly-sync-4-flow-map.opml", "weekly-sync-4-flow-map.svg", "weekly-sync-4-flow-map.png",
      "weekly-sync-4-flow-map.pdf"};
  // Keeps iterating the main loop for up to 20 s, until the folder holds exactly the four expected
  // names.
  auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (fs::exists(downloads_dir) && names_in(downloads_dir) != expected &&
         std::chrono::steady_clock::now() < settle) {
    g_main_context_iteration(nullptr, FALSE);
  }
  std::printf("harness timings (ms): %s\n", title.c_str());
  // The title is printed before the asserts so the timings show even when the test fails.
  ASSERT_EQ(title.rfind("done", 0), 0u) << title;
  ASSERT_EQ(names_in(downloads_dir), expected);

  // The flow stand-in needs a canvas of 1550 × 5000 px.
  auto ratio = capped_ratio(1550, 5000);
  int width = 0, height = 0;
  auto png = downloads_dir / "weekly-sync-4-flow-map.png";
  ASSERT_NE(gdk_pixbuf_get_file_info(png.c_str(), &width, &height), nullptr);
  // Truncation matches the expected size: 1550 × 2.874 → 4454 and 5000 × 2.874 → 14368.
  EXPECT_EQ(width, static_cast<int>(1550 * ratio));
  EXPECT_EQ(height, static_cast<int>(5000 * ratio));
  EXPECT_LE(static_cast<double>(width) * height, 64e6);

  // Not blank: the nodes and edges make the pixels vary.
  GError* error = nullptr;
  // The image is scaled to 400 px wide with aspect kept. The test then takes the variance of each
  // pixel's mean over its first three channels, and a variance of 1 or less counts as blank.
  auto* small = gdk_pixbuf_new_from_file_at_scale(png.c_str(), 400, -1, TRUE, &error);
  ASSERT_NE(small, nullptr) << (error ? error->message : "");
  const guchar* pixels = gdk_pixbuf_read_pixels(small);
  int stride = gdk_pixbuf_get_rowstride(small), channels = gdk_pixbuf_get_n_channels(small);
  double sum = 0, squares = 0, count = 0;
  for (int y = 0; y < gdk_pixbuf_get_height(small); ++y) {
    for (int x = 0; x < gdk_pixbuf_get_width(small); ++x) {
      const guchar* p = pixels + y * stride + x * channels;
      double value = (p[0] + p[1] + p[2]) / 3.0;
      sum += value;
      squares += value * value;
      ++count;
    }
  }
  g_object_unref(small);
  double mean = sum / count;
  EXPECT_GT(squares / count - mean * mean, 1.0) << "the PNG is blank";

  // The PDF is one page of the PNG scaled to a longest edge of 5400 px (in points: × 0.75).
  auto info = run("pdfinfo '" + (downloads_dir / "weekly-sync-4-flow-map.pdf").string() + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+1\n)"))) << info;
  std::smatch size;
  ASSERT_TRUE(std::regex_search(info, size, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")))
      << info;
  double page_height = std::stod(size[2]);
  double page_width = std::stod(size[1]);
  // The longest edge is the height: 5400 px × 0.75 = 4050 pt. The width is round(4454 × 5400 /
  // 14368) = 1674 px, which is 1255.5 pt.
  EXPECT_NEAR(page_height, 5400 * 0.75, 0.01);
  EXPECT_NEAR(page_width, std::round(width * 5400.0 / height) * 0.75, 0.01);

  // xmllint must exit with 0, meaning each XML download parses as well-formed.
  for (const char* parsed : {"weekly-sync-4-flow-map.opml", "weekly-sync-4-flow-map.svg"}) {
    auto path = (downloads_dir / parsed).string();
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0) << parsed;
  }

  // Teardown runs in order: window first, then the download watcher, then the last reference to
  // the context.
  gtk_widget_destroy(window);
  downloads.reset();
  g_object_unref(context);
}
