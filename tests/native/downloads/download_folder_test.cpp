/*
 * Checks the download rules against a temporary folder: clean_file_name reduces a suggested name
 * to one safe component, is_accepted_download takes only blob and data URLs coming from app pages,
 * and DownloadFolder reserves a free final name plus a ".part" file, then either completes the
 * download by moving the part file to a still-free name or abandons it.
 */
#include "shell/downloads/download_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/downloads/download_policy.hpp"
#include "temp_folder.hpp"

namespace fs = std::filesystem;
using shell::downloads::clean_file_name;
using shell::downloads::DownloadFolder;
using shell::downloads::is_accepted_download;

TEST(CleanFileName, KeepsOneHarmlessComponent) {
  // A 300-character stem plus ".png" is cut to 196 + 4 = 200 characters, so the extension survives
  // the cut.
  const std::string long_stem(300, 'a');
  const std::pair<std::string, std::string> cases[] = {
      {"weekly-sync-4-flow-map.png", "weekly-sync-4-flow-map.png"},
      {"../../.ssh/authorized_keys", "authorized_keys"},
      {"C:\\Users\\x\\evil.exe", "evil.exe"},
      {"..", "download"},
      {"", "download"},
      {"  .hidden.txt. ", "hidden.txt"},
      {std::string("a\nb\x01"
                   "c\x7f.txt"),
       "a_b_c_.txt"},
      {"what?<now>|*.md", "what__now___.md"},
      {long_stem + ".png", std::string(196, 'a') + ".png"},
  };
  for (const auto& [suggested, clean] : cases)
    EXPECT_EQ(clean_file_name(suggested), clean) << suggested;
  // A cut never splits a UTF-8 sequence.
  std::string accented;
  // 150 two-byte sequences make 300 bytes; the cut keeps 100 whole sequences (200 bytes), so the
  // last two bytes are one complete sequence.
  for (int i = 0; i < 150; ++i) accented += "\xC3\xA9";
  auto cut = clean_file_name(accented);
  EXPECT_EQ(cut.size(), 200u);
  EXPECT_EQ(cut.substr(198), "\xC3\xA9");
}

TEST(DownloadPolicy, TakesOnlyBlobAndDataDownloadsOfOurPages) {
  auto is_app = [](std::string_view uri) { return uri.substr(0, 16) == "app://localhost/"; };
  struct Case {
    const char* download;
    const char* page;
    bool accepted;
  } cases[] = {
      {"blob:app://localhost/1b4e28ba", "app://localhost/index.html", true},
      {"data:image/png;base64,AAAA", "app://localhost/index.html#/r/1", true},
      {"blob:https://evil.example/1b4e28ba", "app://localhost/index.html", false},
      {"https://example.com/file.zip", "app://localhost/index.html", false},
      {"app://localhost/assets/x.js", "app://localhost/index.html", false},
      {"file:///etc/passwd", "app://localhost/index.html", false},
      {"data:text/plain,x", "https://foreign.invalid/", false},
      {"blob:app://localhost/1b4e28ba", "", false},
      {"data:text/plain,x", "app://localhostevil/", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(is_accepted_download(c.download, c.page, is_app), c.accepted)
        << c.download << " from " << c.page;
}

TEST(DownloadFolder, NeverOverwritesAndLeavesNoPartFile) {
  testing_support::TempFolder temp;
  temp.file("map.png");
  // A dangling link: the test expects its name to count as taken even though nothing exists at its
  // target.
  fs::create_symlink(temp.path() / "missing-target", temp.path() / "map (1).png");
  DownloadFolder folder(temp.path() / "Downloads");
  DownloadFolder existing(temp.path());

  // map.png exists and "map (1).png" is the link, so first gets (2); second gets (3) because the
  // first reservation already holds (2) before any file exists.
  auto first = existing.reserve("map.png");
  auto second = existing.reserve("map.png");
  ASSERT_TRUE(first && second);
  // The file and the dangling link both take their names; two running downloads never share one.
  EXPECT_EQ(first->final_path, temp.path() / "map (2).png");
  EXPECT_EQ(first->part, temp.path() / "map (2).png.part");
  EXPECT_EQ(second->final_path, temp.path() / "map (3).png");

  std::ofstream(first->part) << "first";
  // Another program takes the reserved name meanwhile: the download moves on to the next one.
  std::ofstream(temp.path() / "map (2).png") << "theirs";
  // At completion, (2) is taken by the other file and (3) is reserved by second, so the part file
  // is moved to (4).
  auto saved = existing.complete(*first);
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(*saved, temp.path() / "map (4).png");
  EXPECT_FALSE(fs::exists(first->part));
  std::ifstream theirs(temp.path() / "map (2).png");
  std::string text;
  theirs >> text;
  EXPECT_EQ(text, "theirs");

  std::ofstream(second->part) << "partial";
  // With true, abandon deletes the part file, and no final file is left behind.
  existing.abandon(*second, true);
  EXPECT_FALSE(fs::exists(second->part));
  EXPECT_FALSE(fs::exists(second->final_path));

  // The downloads folder is created on first use.
  auto fresh = folder.reserve("notes.opml");
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fs::is_directory(temp.path() / "Downloads"));
  EXPECT_EQ(fresh->final_path.filename(), "notes.opml");
}

TEST(DownloadFolder, AbandoningADownloadThatNeverWroteLeavesAForeignPartFileAlone) {
  testing_support::TempFolder temp;
  DownloadFolder folder(temp.path());
  auto reservation = folder.reserve("a.txt");
  ASSERT_TRUE(reservation);
  std::ofstream(reservation->part) << "someone else's";
  // With false, abandon leaves the part file alone, so the file another writer put there survives.
  folder.abandon(*reservation, false);
  EXPECT_TRUE(fs::exists(reservation->part));
}
