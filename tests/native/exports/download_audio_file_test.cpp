/*
 * Tests download_audio_file against a loopback HTTP server whose handler picks its reply by
 * request target: a fixed body, an error status, a redirect, a short body or a stalled body. Every
 * test goes through the fixture's download helper. It builds the request from a URL, a suggested
 * file name and an optional output path, uses the temporary folders' path rules, and shortens the
 * stall limit to one second. The tests check the returned path and the bytes on disk. They also
 * check that a failure keeps the existing file with no extra name beside it, that each redirect
 * hop is vetted, and that a refused output path opens no connection.
 */
#include "commands/download_audio_file.hpp"

#include <gtest/gtest.h>

#include "export_folder.hpp"
#include "http/loopback_server.hpp"

namespace fs = std::filesystem;
using http_test::Connection;
using http_test::LoopbackServer;
using http_test::ReceivedRequest;
using murvel::download_audio_file;
using testing_support::read_file;

namespace {

// At 70000 bytes the body is shorter than the 200000-byte file the first test replaces, so a write
// that kept the old file's tail would fail the byte comparison.
const std::string kAudio(70000, 'a');

// Storage that serves /audio, refuses /expired, redirects /moved-* and misbehaves on
// /cut and /stall.
void storage(const ReceivedRequest& request, Connection& connection) {
  const auto& target = request.target;
  if (target.starts_with("/audio")) {
    connection.respond("200 OK", {}, kAudio);
  } else if (target == "/expired") {
    connection.respond("403 Forbidden", {}, "AccessDenied.");
  } else if (target == "/teapot") {
    connection.respond("599 Whatever", {}, "");
  } else if (target.starts_with("/moved-to?")) {
    connection.respond("302 Found", {"Location: " + target.substr(10)}, "");
  } else if (target == "/cut") {
    // The head promises 100000 bytes, but only the seven bytes of "partial" follow and nothing
    // more is sent, so the body ends early.
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\npartial");
  } else if (target == "/stall") {
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\npartial");
    // hold keeps the connection open without sending anything more, so only the downloader's stall
    // limit ends this case; the failure test calls server.release when it is done.
    connection.hold();
  }
}

class DownloadAudioFileTest : public ::testing::Test {
 protected:
  testing_support::ExportFolders folders;
  LoopbackServer server{storage};
  // SetUp adds this path to the save-dialog picks, which is what allows a file directly in home to
  // be written; compare the unchosen .bashrc case below.
  fs::path chosen = folders.home / "chosen.m4a";

  void SetUp() override { folders.chosen.insert(chosen); }

  shell::Result<std::string> download(const std::string& url, std::optional<std::string> output,
                                      const std::string& filename = "audio.m4a") {
    murvel::DownloadLimits limits;
    // One second rather than the default, so the /stall case fails within the test's run time.
    limits.stall_seconds = 1;
    return download_audio_file({url, filename, std::move(output)}, folders.rules(), limits);
  }
};

TEST_F(DownloadAudioFileTest, WritesTheBodyAtTheChosenPathReplacingAnOlderFile) {
  testing_support::write_file(chosen, std::string(200000, 'o'));
  // The query string must not break the "/audio" prefix match in storage, and the stored name
  // comes from the given path, not from the URL.
  auto written = download(server.url("/audio?X-Signature=secret"), chosen.string());
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(*written, chosen.string());
  EXPECT_TRUE(read_file(chosen) == kAudio);
  // Only these two names may remain, so no temporary file is left beside the target.
  EXPECT_EQ(folders.names_in(folders.home), (std::set<std::string>{"Documents", "chosen.m4a"}));
}

TEST_F(DownloadAudioFileTest, WithoutAPathTheFileGoesOnTheDesktop) {
  // A blank name falls back to "recording-audio.m4a", and a slash turns into a dash so the name
  // cannot reach into a subfolder; Desktop does not exist yet and must be created.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"   ", "recording-audio.m4a"},
      {"a/b.m4a", "a-b.m4a"},
  };
  for (const auto& [filename, stored] : cases) {
    auto written = download(server.url("/audio"), std::nullopt, filename);
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(*written, (folders.desktop / stored).string());
    EXPECT_TRUE(read_file(folders.desktop / stored) == kAudio);
  }
}

TEST_F(DownloadAudioFileTest, FailuresLeaveTheOldFileAndNoTemporaryOne) {
  const std::string old = "the previous download";
  testing_support::write_file(chosen, old);
  // Only prefixes are compared because read failures append a detail. 599 has no standard reason
  // phrase, so the message carries "<unknown status code>" instead.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/expired", "Download failed with status: 403 Forbidden"},
      {"/teapot", "Download failed with status: 599 <unknown status code>"},
      {"/cut", "Failed to read audio data: "},
      // Stalls after the head: ends after the (shortened) stall window, not never.
      {"/stall", "Failed to read audio data: "},
  };
  for (const auto& [target, expected] : cases) {
    auto written = download(server.url(target), chosen.string());
    ASSERT_FALSE(written) << target;
    EXPECT_EQ(written.error().substr(0, expected.size()), expected) << written.error();
    EXPECT_EQ(read_file(chosen), old) << target;
    EXPECT_EQ(folders.names_in(folders.home), (std::set<std::string>{"Documents", "chosen.m4a"}));
  }
  // Lets go of the connection that /stall was holding open.
  server.release();
}

TEST_F(DownloadAudioFileTest, OnlyHttpsOrLoopbackIsFetchedOnEveryHop) {
  const std::string refused = "Failed to download audio: url not allowed";
  // The same check applies to the first URL and to each redirect's Location. The last case chains
  // one loopback URL to another and expects success, shown as an empty string.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"file:///etc/passwd", refused},
      {"http://example.com/audio.m4a", refused},
      {"ftp://127.0.0.1/audio.m4a", refused},
      {"not a url", refused},
      {server.url("/moved-to?file:///etc/passwd"), refused},
      {server.url("/moved-to?http://example.com/a.m4a"), refused},
      {server.url("/moved-to?") + server.url("/audio-after-redirect"), ""},
  };
  for (const auto& [url, expected] : cases) {
    auto written = download(url, chosen.string());
    EXPECT_EQ(written ? "" : written.error().substr(0, expected.size()), expected) << url;
  }
  // Only the last case may write, so the file must now hold exactly kAudio.
  EXPECT_TRUE(read_file(chosen) == kAudio);
  EXPECT_FALSE(folders.names_in(folders.home).contains("passwd"));
}

TEST_F(DownloadAudioFileTest, APathOutsideTheUserFoldersSendsNoRequest) {
  auto written = download(server.url("/audio"), (folders.outside / "x.m4a").string());
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(),
            "Output path must be inside Desktop, Documents, or your home directory.");
  // .bashrc lies inside home but was never chosen, so it gets the second message rather than the
  // outside-folders one.
  auto unchosen = download(server.url("/audio"), (folders.home / ".bashrc").string());
  ASSERT_FALSE(unchosen);
  EXPECT_EQ(unchosen.error(),
            "Output path must be chosen in the save dialog or lie inside Desktop or Documents.");
  // Zero connections proves that both path checks run before any request is made.
  EXPECT_EQ(server.connections(), 0);
}

}  // namespace
