#include "shell/gtk/web_downloads.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

// The page clicks download links the way the mind-map panel does: a blob URL released 40 s after
// the click, as the panel releases it (WebKitGTK loses a download whose blob is released before
// the download has begun), a data URL, and a second file of a name already taken.
constexpr const char* kOwnPage = R"(<!doctype html><html><body><script>
function save(href, name) {
  const link = document.createElement("a");
  link.href = href;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
}
function saveBlob(text, name, type) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  save(url, name);
  setTimeout(() => URL.revokeObjectURL(url), 40000);
}
</script></body></html>)";

constexpr const char* kForeignPage = R"(<!doctype html><html><body><script>
const link = document.createElement("a");
link.href = "data:text/plain;base64,aGVsbG8=";
link.download = "foreign.txt";
document.body.append(link);
link.click();
const blob = document.createElement("a");
blob.href = URL.createObjectURL(new Blob(["x"]));
blob.download = "foreign-blob.txt";
document.body.append(blob);
blob.click();
</script></body></html>)";

void serve_own_page(WebKitURISchemeRequest* request, gpointer) {
  auto* stream = g_memory_input_stream_new_from_data(kOwnPage, -1, nullptr);
  webkit_uri_scheme_request_finish(request, stream, -1, "text/html");
  g_object_unref(stream);
}

std::string read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

void spin_until(const std::function<bool()>& done, std::chrono::seconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < deadline)
    g_main_context_iteration(nullptr, FALSE);
}

}  // namespace

TEST(WebDownloads, SavesOurPagesBlobAndDataDownloadsAndRefusesForeignOnes) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_FAIL() << "no display";
  testing_support::TempFolder temp;
  auto downloads_dir = temp.path() / "Downloads";
  fs::create_directories(downloads_dir);
  std::ofstream(downloads_dir / "map.png") << "already here";

  auto* context = webkit_web_context_new_ephemeral();
  webkit_web_context_register_uri_scheme(context, "app", &serve_own_page, nullptr, nullptr);
  auto* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "app");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");
  auto downloads = std::make_unique<shell::gtk::WebDownloads>(
      context, downloads_dir,
      [](std::string_view uri) { return uri.substr(0, 16) == "app://localhost/"; });

  auto* window = gtk_offscreen_window_new();
  auto* own = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  auto* foreign = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  downloads->watch(own);
  downloads->watch(foreign);
  auto* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(box), GTK_WIDGET(own));
  gtk_container_add(GTK_CONTAINER(box), GTK_WIDGET(foreign));
  gtk_container_add(GTK_CONTAINER(window), box);
  gtk_widget_show_all(window);

  webkit_web_view_load_html(foreign, kForeignPage, "https://foreign.invalid/");
  webkit_web_view_load_uri(own, "app://localhost/index.html");
  // A download asked for by no page at all is refused as well.
  webkit_web_context_download_uri(context, "data:text/plain,nobody");

  // Each click waits for the last file, as a user picks one download after another: WebKit drops
  // a link's download when the same page follows another link before the first was answered, and
  // one asked for while the page is still loading.
  spin_until([&] { return !webkit_web_view_is_loading(own); }, std::chrono::seconds(20));
  const std::pair<const char*, const char*> clicks[] = {
      {R"(saveBlob("<opml/>", "weekly-sync-4-flow-map.opml", "text/x-opml"))",
       "weekly-sync-4-flow-map.opml"},
      {R"(save("data:text/plain;base64,aGVsbG8=", "../notes.txt"))", "notes.txt"},
      {R"(saveBlob("second", "map.png", "image/png"))", "map (1).png"},
  };
  for (const auto& [script, file] : clicks) {
    webkit_web_view_evaluate_javascript(own, script, -1, nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
    spin_until([&] { return fs::exists(downloads_dir / file); }, std::chrono::seconds(20));
  }

  const std::set<std::string> expected = {"map.png", "map (1).png", "notes.txt",
                                          "weekly-sync-4-flow-map.opml"};
  // Give the refused downloads time to have done harm, had they been taken.
  auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  spin_until([&] { return std::chrono::steady_clock::now() > settle; }, std::chrono::seconds(2));

  EXPECT_EQ(names_in(downloads_dir), expected);
  EXPECT_EQ(read(downloads_dir / "weekly-sync-4-flow-map.opml"), "<opml/>");
  EXPECT_EQ(read(downloads_dir / "notes.txt"), "hello");
  EXPECT_EQ(read(downloads_dir / "map (1).png"), "second");
  EXPECT_EQ(read(downloads_dir / "map.png"), "already here");

  gtk_widget_destroy(window);
  downloads.reset();
  g_object_unref(context);
}
