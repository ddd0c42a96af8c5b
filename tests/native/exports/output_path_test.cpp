/*
 * Tests validate_output_path and desktop_output_path against a temporary tree: a home "ann" with
 * Desktop and Documents, a sibling home "ann2", and an outside folder. rules() joins the three
 * folders with a predicate that accepts only paths in chosen, which stands for the save dialog's
 * picks. check turns success into "ok " plus the resolved path, so one string comparison covers
 * both outcomes.
 */
#include "commands/output_path.hpp"

#include <gtest/gtest.h>

#include <set>

#include "temp_folder.hpp"

namespace fs = std::filesystem;
using murvel::KnownFolders;
using murvel::OutputPathRules;
using murvel::validate_output_path;

namespace {

// A user "ann" with Desktop and Documents, a neighbour "ann2", and a folder outside both.
class OutputPathTest : public ::testing::Test {
 protected:
  testing_support::TempFolder root;
  fs::path home = root.folder("home/ann");
  fs::path desktop = root.folder("home/ann/Desktop");
  fs::path documents = root.folder("home/ann/Documents");
  // "home/ann2" begins with the same text as "home/ann", so a correct check must compare whole
  // path components and not string prefixes.
  fs::path neighbour = root.folder("home/ann2");
  fs::path outside = root.folder("srv");
  std::set<fs::path> chosen;

  OutputPathRules rules() {
    return {KnownFolders{desktop, documents, home},
            [this](const fs::path& candidate) { return chosen.contains(candidate); }};
  }
  std::string check(const fs::path& path) {
    auto checked = validate_output_path(path.string(), rules());
    return checked ? "ok " + checked->string() : checked.error();
  }
};

constexpr const char* kOutside =
    "Output path must be inside Desktop, Documents, or your home directory.";
constexpr const char* kNotChosen =
    "Output path must be chosen in the save dialog or lie inside Desktop or Documents.";
const std::string kLink = "Invalid path: Too many levels of symbolic links";

TEST_F(OutputPathTest, RefusesWhatMayNotBeWritten) {
  root.file("home/ann/Desktop/notes.txt");
  fs::create_symlink(outside, desktop / "elsewhere");
  fs::create_symlink(root.path() / "gone", desktop / "dangling.m4a");
  fs::create_symlink(root.file("srv/target.m4a"), desktop / "live.m4a");
  fs::create_symlink(home / ".bashrc", documents / "rc-link");
  // Prefixes are compared because link errors may carry more text. A bare relative name has an
  // empty parent and counts as missing, and "notes.txt/.." has no file name left to write.
  const std::vector<std::pair<fs::path, std::string>> cases = {
      {"", "Output path cannot be empty."},
      {desktop / "missing" / "new.pdf", "Parent directory does not exist."},
      {"relative-and-missing.m4a", "Parent directory does not exist."},
      {desktop / "notes.txt" / "..", "Invalid path: no file name."},
      {outside / "x.zip", kOutside},
      {"/", kOutside},
      {neighbour / "x.zip", kOutside},
      // The parent is a link out of the user's folders: judged where it leads.
      {desktop / "elsewhere" / "x.zip", kOutside},
      // A dangling link passed the folder check and the write followed it anywhere.
      {desktop / "dangling.m4a", kLink},
      {documents / "rc-link", kLink},
      {desktop / "live.m4a", kOutside},
      // Home is allowed only through the save dialog: a page could replace ~/.bashrc.
      {home / ".bashrc", kNotChosen},
      {home, kNotChosen},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(check(path).substr(0, expected.size()), expected) << path;
  }
  // The checks neither write through the live link nor create the dangling link's target.
  EXPECT_TRUE(fs::exists(root.path() / "srv/target.m4a"));
  EXPECT_FALSE(fs::exists(root.path() / "gone"));
}

TEST_F(OutputPathTest, AnswersTheCanonicalPathToWrite) {
  root.folder("home/ann/Documents/sub");
  fs::create_symlink(documents, home / "docs-link");
  // Both a file directly in home and home itself count as chosen here.
  chosen = {home / "export.zip", home};
  // Results are canonical: "." and ".." are collapsed and the parent's links resolved, so
  // docs-link turns into Documents. The file itself need not exist.
  const std::vector<std::pair<fs::path, fs::path>> cases = {
      {desktop / "new.zip", desktop / "new.zip"},
      {desktop / "." / ".." / "Desktop" / "x", desktop / "x"},
      {home / "docs-link" / "plan.pdf", documents / "plan.pdf"},
      // An existing folder passes here; creating the file there then fails.
      {documents / "sub", documents / "sub"},
      {home / "export.zip", home / "export.zip"},
      {home, home},
  };
  for (const auto& [path, expected] : cases)
    EXPECT_EQ(check(path), "ok " + expected.string()) << path;
}

TEST_F(OutputPathTest, WithoutKnownFoldersNothingIsAllowed) {
  // Default rules name no folders, so even a path that would otherwise pass is refused before
  // anything else is checked.
  auto checked = validate_output_path((desktop / "x.zip").string(), OutputPathRules{});
  ASSERT_FALSE(checked);
  EXPECT_EQ(checked.error(), "Unable to resolve any allowed output directory.");
}

TEST_F(OutputPathTest, TheDesktopFallbackRecreatesTheFolderAndRefusesLinks) {
  // Removing the Desktop makes the fallback recreate it before returning a path.
  fs::remove_all(desktop);
  auto path = murvel::desktop_output_path("a-b.m4a", KnownFolders{desktop, documents, home});
  ASSERT_TRUE(path) << path.error();
  EXPECT_EQ(*path, desktop / "a-b.m4a");
  EXPECT_TRUE(fs::is_directory(desktop));

  // A link with the fallback file's own name must be refused rather than written through.
  fs::create_symlink(home / ".profile", desktop / "recording-audio.m4a");
  auto linked = murvel::desktop_output_path("recording-audio.m4a", KnownFolders{desktop, {}, {}});
  ASSERT_FALSE(linked);
  EXPECT_EQ(linked.error().substr(0, kLink.size()), kLink);

  // An empty desktop path fails even though documents and home are set, so the fallback uses the
  // desktop entry alone.
  auto none = murvel::desktop_output_path("x", KnownFolders{{}, documents, home});
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "Unable to locate the desktop directory.");

  auto blocked =
      murvel::desktop_output_path("x", KnownFolders{root.file("srv/file") / "Desktop", {}, {}});
  ASSERT_FALSE(blocked);
  EXPECT_EQ(blocked.error().rfind("Failed to prepare desktop folder: ", 0), 0u) << blocked.error();
}

}  // namespace
