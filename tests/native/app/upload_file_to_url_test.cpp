/*
 * Tests upload_file_to_url, which sends a local file as the body of one HTTP PUT to a presigned
 * storage URL, against LoopbackServer, a local server that records requests and answers as each
 * test scripts. Uploads pass an OwnCommandGuard admitting only the temporary folder's data
 * subfolder, so path checks run before any file is read. Tests cover request shape and error text
 * per status, refusals that never connect, and transport failures under short UploadLimits. They
 * also cover the command form, which reads filePath, url and contentType from JSON and admits the
 * app's XDG data folder.
 */
#include "commands/upload_file_to_url.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/call.hpp"
#include "http/loopback_server.hpp"
#include "temp_folder.hpp"
#include "test_env.hpp"

namespace {

namespace fs = std::filesystem;
using http_test::Connection;
using http_test::LoopbackServer;
using http_test::ReceivedRequest;
using murvel::UploadLimits;

// This query is in presigned style; the tests check that it is sent unchanged and that
// secret-signature never appears in an error.
constexpr const char* kQuery = "?X-Amz-Signature=secret-signature&X-Amz-Expires=900";

class UploadFileToUrlTest : public ::testing::Test {
 protected:
  shell::acl::OwnCommandGuard guard() const {
    // Only files under dir/data pass this guard, with no extra scope and no session paths.
    return shell::acl::OwnCommandGuard({dir.path() / "data"}, {}, nullptr);
  }

  fs::path write(const std::string& relative, const std::string& bytes) const {
    auto path = dir.path() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // A file far larger than the socket buffers, so a stalled or cut peer is noticed mid-body.
  fs::path large(std::uintmax_t bytes) const {
    // An empty file is created and then extended with resize_file, giving the full size without
    // the test writing every byte.
    auto path = write("data/local_recordings/large.wav", "");
    fs::resize_file(path, bytes);
    return path;
  }

  shell::Result<void> upload(const fs::path& file, const std::string& url,
                             const UploadLimits& limits = {}) const {
    return murvel::upload_file_to_url({file.string(), url, "audio/wav"}, guard(), limits);
  }

  testing_support::TempFolder dir;
};

TEST_F(UploadFileToUrlTest, SendsTheFileAsOnePutAndReportsTheStorageAnswer) {
  struct Case {
    std::string status_line;
    std::vector<std::string> fields;
    std::string body;
    std::string error;  // empty: success
  };
  // Any 2xx status succeeds whatever the body. Other statuses put the code, reason phrase and body
  // in the error, and the unknown code 599 gets "<unknown status code>" in place of a reason. A
  // body declared ISO-8859-1 is converted to UTF-8 byte by byte; otherwise invalid bytes become
  // U+FFFD.
  const std::vector<Case> cases = {
      {"200 OK", {}, "", ""},
      {"201 Created", {}, "{}", ""},
      {"204 No Content", {}, "", ""},
      {"403 Forbidden",
       {"Content-Type: application/xml"},
       "<Error><Code>SignatureDoesNotMatch</Code></Error>",
       "S3 upload failed with status 403 Forbidden: "
       "<Error><Code>SignatureDoesNotMatch</Code></Error>"},
      {"500 Internal Server Error",
       {},
       "busy",
       "S3 upload failed with status 500 Internal Server Error: busy"},
      {"599 Whatever", {}, "", "S3 upload failed with status 599 <unknown status code>: "},
      {"400 Bad Request",
       {"Content-Type: text/plain; charset=ISO-8859-1"},
       "caf\xe9 \xff",
       "S3 upload failed with status 400 Bad Request: caf\xc3\xa9 \xc3\xbf"},
      {"400 Bad Request",
       {},
       "bad \xff utf-8",
       "S3 upload failed with status 400 Bad Request: bad \xef\xbf\xbd utf-8"},
  };
  // This is a 12-byte header followed by 100000 bytes; the explicit length keeps the embedded NUL
  // bytes that would otherwise end the literal.
  const std::string audio = std::string("RIFF\0\0\0\0WAVE", 12) + std::string(100'000, 'a');
  auto file = write("data/local_recordings/u1/rec.wav", audio);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status_line);
    // A fresh server per case means requests() holds only that case's single request.
    LoopbackServer server([&](const ReceivedRequest&, Connection& connection) {
      connection.respond(c.status_line, c.fields, c.body);
    });
    auto done = upload(file, server.url(std::string("/bucket/u1/recordings/rec.wav") + kQuery));
    EXPECT_EQ(done.ok(), c.error.empty());
    if (!done) {
      EXPECT_EQ(done.error(), c.error);
    }

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].target, std::string("/bucket/u1/recordings/rec.wav") + kQuery);
    EXPECT_EQ(requests[0].header("Content-Type"), "audio/wav");
    // Content-Length is the exact file size, 100012 here, and no Expect header is sent, so the
    // body follows the headers without waiting for a 100 Continue.
    EXPECT_EQ(requests[0].header("Content-Length"), std::to_string(audio.size()));
    EXPECT_EQ(requests[0].header("Expect"), std::nullopt);
    EXPECT_EQ(requests[0].body, audio);
  }
}

// Every case must fail before any network use. The cases are an empty or missing file, a
// directory, a path outside the guard or one escaping it only through "..", and URLs that are
// remote, non-http or unparsable.
TEST_F(UploadFileToUrlTest, RefusesBeforeReadingOrConnecting) {
  auto empty = write("data/local_recordings/empty.wav", "");
  auto outside = write("elsewhere/secret.txt", "do not send");
  auto folder = dir.path() / "data/local_recordings";
  LoopbackServer server([](const ReceivedRequest&, Connection& c) { c.respond("200 OK", {}, ""); });
  const std::string good_url = server.url("/put");
  struct Case {
    fs::path file;
    std::string url;
    std::string error_start;
  };
  const std::vector<Case> cases = {
      {empty, good_url, "File is empty: " + empty.string()},
      {dir.path() / "data/missing.wav", good_url,
       "Failed to open file '" + (dir.path() / "data/missing.wav").string() +
           "': No such file or directory (os error 2)"},
      {folder, good_url, "Failed to open file '" + folder.string() + "': Is a directory"},
      {outside, good_url, "Failed to open file '" + outside.string() + "': path not allowed"},
      {dir.path() / "data/../elsewhere/secret.txt", good_url, "Failed to open file '"},
      {write("data/ok.wav", "x"), std::string("http://storage.example.com/put") + kQuery,
       "Upload request failed: url not allowed"},
      {write("data/ok.wav", "x"), "file:///etc/passwd", "Upload request failed: url not allowed"},
      {write("data/ok.wav", "x"), "not a url", "Upload request failed: url not allowed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string() + " " + c.url);
    auto done = upload(c.file, c.url);
    ASSERT_FALSE(done.ok());
    // rfind at position 0 returning 0 means the error starts with the expected text.
    EXPECT_EQ(done.error().rfind(c.error_start, 0), 0u) << done.error();
    // A presigned URL's signature never reaches an error text.
    EXPECT_EQ(done.error().find("secret-signature"), std::string::npos) << done.error();
  }
  // No case got as far as opening a connection to the server.
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(UploadFileToUrlTest, ConnectionFailuresStallsAndCutsFail) {
  auto file = large(64u << 20);
  // These limits of 2 s and 1 s replace the defaults so the stalled case fails within seconds.
  const UploadLimits quick{std::chrono::milliseconds(2'000), std::chrono::seconds(1)};

  // A port nobody listens on: the server is gone before the upload starts.
  std::string closed_url;
  {
    // The server is destroyed at the end of this block, so its port has no listener when the
    // upload runs.
    LoopbackServer gone([](const ReceivedRequest&, Connection&) {});
    closed_url = gone.url("/put");
  }
  auto refused = upload(file, closed_url, quick);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().rfind("Upload request failed: ", 0), 0u) << refused.error();

  // The storage stops reading at 1 MiB and says nothing more.
  {
    LoopbackServer stalled([](const ReceivedRequest&, Connection& c) { c.stall(); }, 1u << 20);
    auto done = upload(file, stalled.url("/put"), quick);
    // release comes only after the upload has returned, so the failure came from the limits and
    // not from the server letting go.
    stalled.release();
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.error().rfind("Upload request failed: ", 0), 0u) << done.error();
  }

  // The storage closes the connection after 1 MiB of the body.
  {
    LoopbackServer cut([](const ReceivedRequest&, Connection&) {}, 1u << 20);
    auto done = upload(file, cut.url("/put"), quick);
    ASSERT_FALSE(done.ok());
    // All three transport failures share the "Upload request failed: " prefix.
    EXPECT_EQ(done.error().rfind("Upload request failed: ", 0), 0u) << done.error();
  }
}

// Points an environment variable elsewhere for one test.
using testing_support::ScopedEnv;

// The command derives its allowed folder from XDG_DATA_HOME plus the app's identifier, so a file
// under xdg-data/com.example.test passes without a test-built guard.
TEST_F(UploadFileToUrlTest, TheCommandReadsItsArgumentsAndAllowsTheAppDataFolder) {
  ScopedEnv data("XDG_DATA_HOME", (dir.path() / "xdg-data").string());
  ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "xdg-config").string());
  auto app = std::make_shared<testing_support::FakeApp>();
  auto file = write("xdg-data/com.example.test/local_recordings/r1.wav", "audio");
  LoopbackServer server([](const ReceivedRequest&, Connection& c) { c.respond("200 OK", {}, ""); });

  auto sent =
      testing_support::call_command(app, "upload_file_to_url",
                                    testing_support::json_args({{"filePath", file.string()},
                                                                {"url", server.url("/put")},
                                                                {"contentType", "audio/wav"}}));
  EXPECT_TRUE(sent.ok) << sent.value;
  // Success answers with JSON null.
  EXPECT_EQ(sent.value, nullptr);
  EXPECT_EQ(app->spawned, 1);

  auto missing = testing_support::call_command(
      app, "upload_file_to_url",
      testing_support::json_args({{"filePath", file.string()}, {"contentType", "audio/wav"}}));
  // Missing and mistyped arguments are refused with the argument and command named, before any
  // request is sent.
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.value,
            "invalid args `url` for command `upload_file_to_url`: command upload_file_to_url "
            "missing required key url");
  auto wrong = testing_support::call_command(
      app, "upload_file_to_url",
      testing_support::json_args({{"filePath", 7}, {"url", "x"}, {"contentType", "audio/wav"}}));
  EXPECT_EQ(wrong.value,
            "invalid args `filePath` for command `upload_file_to_url`: invalid type: integer `7`, "
            "expected a string");
  // Only the first, valid call reached the server.
  EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
