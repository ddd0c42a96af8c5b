#include "shell/plugins/http/http_plugin.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <regex>

#include "fake_app.hpp"
#include "loopback_server.hpp"
#include "shell/base64.hpp"

using nlohmann::json;
using namespace std::chrono_literals;
using http_test::Connection;
using http_test::LoopbackServer;
using http_test::ReceivedRequest;

namespace {

struct Answer {
  bool ok = false;
  json value;
};

// Turns a base64 chunk back into text. Input that is not base64 becomes a marker, so the
// comparison fails with a readable value.
std::string decode(const json& data) {
  auto bytes = shell::base64_decode(data.get<std::string>());
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<not base64>";
}

// [[name, value], ...] as the page sends header fields.
json header_fields(const std::vector<std::pair<std::string, std::string>>& pairs) {
  auto list = json::array();
  for (const auto& [name, value] : pairs) list.push_back(json::array({name, value}));
  return list;
}

// Base64 of the text's bytes, as the page sends request bodies.
std::string encode(std::string_view text) {
  return shell::base64_encode({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// The page's side of the plugin: calls as the bridge makes them, answered from whichever
// thread the plugin answers on. The scope admits the loopback API paths only.
class HttpPluginTest : public ::testing::Test {
 protected:
  void SetUp() override { start(plugin); }
  // Ends any request a test left running.
  void TearDown() override { plugin.shutdown(); }

  void start(shell::plugins::HttpPlugin& target) {
    auto started = target.initialize(app, json::object());
    ASSERT_TRUE(started) << started.error();
  }

  // Starts a call without waiting for it. The promise is shared with the callback because the
  // plugin may answer from another thread after send returns. The answer text is parsed as JSON,
  // so results and errors both arrive as JSON values. Without a target, the fixture's plugin is
  // used.
  std::future<Answer> send(const std::string& command, json args,
                           shell::plugins::HttpPlugin* target = nullptr) {
    auto promise = std::make_shared<std::promise<Answer>>();
    auto answer = promise->get_future();
    shell::Payload payload;
    payload.json = std::move(args);
    auto invocation = std::make_shared<shell::Invocation>(
        "plugin:http|" + command, std::move(payload),
        shell::Caller{"main", "app://localhost/", true}, app, [promise](bool ok, std::string text) {
          promise->set_value({ok, json::parse(text)});
        });
    (target ? *target : plugin).invoke(command, invocation, grant);
    return answer;
  }

  // A safety net, not a measurement: a call that never answers fails instead of hanging.
  static Answer wait(std::future<Answer>& answer) {
    if (answer.wait_for(30s) != std::future_status::ready) {
      ADD_FAILURE() << "no answer";
      return {false, "no answer"};
    }
    return answer.get();
  }

  // send followed by wait, for calls whose answer the test needs before going on.
  Answer call(const std::string& command, json args, shell::plugins::HttpPlugin* target = nullptr) {
    auto answer = send(command, std::move(args), target);
    return wait(answer);
  }

  // The fetch answer is the request id that the following calls name.
  json fetch(json config, shell::plugins::HttpPlugin* target = nullptr) {
    auto answer = call("fetch", {{"clientConfig", std::move(config)}}, target);
    EXPECT_TRUE(answer.ok) << answer.value;
    return answer.value;
  }

  static json get(const std::string& url, json headers = json::array()) {
    return {{"method", "GET"}, {"url", url}, {"headers", std::move(headers)}, {"data", nullptr}};
  }

  // The whole body, and how many reads it took.
  std::pair<std::string, int> read_all(const json& rid) {
    std::string body;
    for (int reads = 1;; ++reads) {
      auto chunk = call("fetch_read_body", {{"rid", rid}});
      if (!chunk.ok) {
        ADD_FAILURE() << chunk.value;
        return {body, reads};
      }
      if (chunk.value["done"].get<bool>()) return {body, reads};
      body += decode(chunk.value["data"]);
    }
  }

  std::shared_ptr<testing_support::FakeApp> app = std::make_shared<testing_support::FakeApp>();
  // The wildcard port admits each LoopbackServer, whatever port it got, while nothing outside
  // /api/ is admitted.
  shell::Grant grant{{{{{"url", "http://127.0.0.1:*/api/*"}}}, {}}, {}};
  shell::plugins::HttpPlugin plugin;
};

TEST_F(HttpPluginTest, GetSendsThePagesHeadersAndAnswersTheResponseAsItCame) {
  LoopbackServer server([](const ReceivedRequest&, Connection& connection) {
    connection.respond("200 OK", {"X-Reply: yes", "X-Latin: caf\xe9", "X-Reply: again"}, "hello");
  });
  auto rid =
      fetch(get(server.url("/api/greeting?name=a%20b"),
                header_fields({{"X-Custom", "one"}, {"Accept", "text/plain"}, {"X-Empty", ""}})));

  auto head = call("fetch_send", {{"rid", rid}});
  ASSERT_TRUE(head.ok) << head.value;
  EXPECT_EQ(head.value["status"], 200);
  EXPECT_EQ(head.value["statusText"], "OK");
  // url is the final URL, with its escaped query kept as the page wrote it.
  EXPECT_EQ(head.value["url"], server.url("/api/greeting?name=a%20b"));
  EXPECT_EQ(head.value["rid"], rid);
  auto headers = head.value["headers"];
  // Headers come back in the order the server sent them, with the repeated X-Reply kept as two
  // entries.
  EXPECT_EQ(headers[0], json::array({"X-Reply", "yes"}));
  // Bytes above 127 reach the page as the code points of the same value, as in browsers.
  EXPECT_EQ(headers[1], json::array({"X-Latin", "caf\u00e9"}));
  EXPECT_EQ(headers[2], json::array({"X-Reply", "again"}));
  EXPECT_EQ(read_all(rid).first, "hello");

  // The server got each of the page's headers, including the one with an empty value.
  auto seen = server.requests().at(0);
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.target, "/api/greeting?name=a%20b");
  EXPECT_EQ(seen.header("x-custom"), "one");
  EXPECT_EQ(seen.header("accept"), "text/plain");
  EXPECT_EQ(seen.header("x-empty"), "");
  // Once the body ended, the request is forgotten.
  EXPECT_EQ(call("fetch_read_body", {{"rid", rid}}).value, "unknown request id " + rid.dump());
}

// The body sent is exactly the page's bytes, NUL and CR LF included. Content-Length follows the
// real size even over a page's own '99', and no Content-Type is added where the page gave none.
// For the 2 << 20 case (2097152 bytes), no Expect header may go out.
TEST_F(HttpPluginTest, RequestBodiesArriveByteForByteWithOnlyThePagesContentType) {
  const std::string binary("\x00\x01\xff\r\n--\x00", 8);
  struct Case {
    std::string method;
    std::optional<std::string> body;
    json headers;
    std::optional<std::string> content_type;  // as the server saw it
    std::string content_length;
  };
  const Case cases[] = {
      {"POST", binary, header_fields({{"Content-Type", "application/octet-stream"}}),
       "application/octet-stream", "8"},
      {"PUT", "{\"a\":1}", json::array(), std::nullopt, "7"},
      {"POST", std::nullopt, json::array(), std::nullopt, "0"},
      {"PATCH", "x", header_fields({{"Content-Length", "99"}}), std::nullopt, "1"},
      // Large enough that libcurl would ask for "100 Continue" first.
      {"PUT", std::string(2 << 20, 'a'), json::array(), std::nullopt, std::to_string(2 << 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.content_length);
    // Each case gets a fresh server that echoes the request body, so read_all compares what
    // arrived with what was sent.
    LoopbackServer server([](const ReceivedRequest& request, Connection& connection) {
      connection.respond("200 OK", {}, request.body);
    });
    auto rid = fetch({{"method", c.method},
                      {"url", server.url("/api/echo")},
                      {"headers", c.headers},
                      {"data", c.body ? json(encode(*c.body)) : json(nullptr)}});
    ASSERT_TRUE(call("fetch_send", {{"rid", rid}}).ok);
    EXPECT_EQ(read_all(rid).first, c.body.value_or(""));
    auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(seen.header("content-type"), c.content_type);
    EXPECT_EQ(seen.header("content-length"), c.content_length);
    EXPECT_EQ(seen.header("expect"), std::nullopt);
  }
}

TEST_F(HttpPluginTest, TheBodyCanBeReadBeforeTheServerHasSentAllOfIt) {
  LoopbackServer server([](const ReceivedRequest&, Connection& connection) {
    // Content-Length 22 is the 15 bytes of 'the first part,' plus the 7 of ' second', so the
    // response stays incomplete until release.
    connection.send(
        "HTTP/1.1 200 OK\r\nContent-Length: 22\r\nConnection: close\r\n\r\nthe first part,");
    if (connection.hold() == Connection::Held::Released) connection.send(" second");
  });
  auto rid = fetch(get(server.url("/api/stream")));
  ASSERT_TRUE(call("fetch_send", {{"rid", rid}}).ok);

  // This read must return the first part alone while the server still holds the rest back.
  auto first = call("fetch_read_body", {{"rid", rid}});
  ASSERT_TRUE(first.ok) << first.value;
  EXPECT_EQ(first.value, json({{"data", encode("the first part,")}, {"done", false}}));
  server.release();
  // read_all sees only ' second', because the first part was already taken.
  EXPECT_EQ(read_all(rid).first, " second");
}

TEST_F(HttpPluginTest, ALargeBodyReadSlowerThanItArrivesComesThroughWhole) {
  // 3 << 20 is 3 MiB, and each byte depends on its position, so a lost, repeated or reordered
  // chunk changes the body.
  std::string large(3 << 20, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 4096);
  LoopbackServer server([&large](const ReceivedRequest&, Connection& connection) {
    connection.respond("200 OK", {"Content-Type: audio/wav"}, large);
  });
  auto rid = fetch(get(server.url("/api/recording.wav")));
  ASSERT_TRUE(call("fetch_send", {{"rid", rid}}).ok);
  auto [body, reads] = read_all(rid);
  EXPECT_TRUE(body == large) << "received " << body.size() << " of " << large.size() << " bytes";
  // More than two reads shows that the body arrived over several chunks rather than one.
  EXPECT_GT(reads, 2);
}

// A 404 is answered as an ordinary head, not as an error, and its body can still be read.
TEST_F(HttpPluginTest, AnErrorStatusIsAResponseWithItsBody) {
  LoopbackServer server([](const ReceivedRequest&, Connection& connection) {
    connection.respond("404 Not Found", {"Content-Type: application/json"},
                       R"({"error":"no such recording"})");
  });
  auto rid = fetch(get(server.url("/api/recordings/7")));
  auto head = call("fetch_send", {{"rid", rid}});
  ASSERT_TRUE(head.ok) << head.value;
  EXPECT_EQ(head.value["status"], 404);
  EXPECT_EQ(head.value["statusText"], "Not Found");
  EXPECT_EQ(read_all(rid).first, R"({"error":"no such recording"})");
}

TEST_F(HttpPluginTest, AUrlOutsideTheScopeIsRefusedBeforeAnythingIsSent) {
  LoopbackServer server(
      [](const ReceivedRequest&, Connection& connection) { connection.respond("200 OK", {}, ""); });
  // A foreign host, a path outside /api/, a '..' that leaves /api/ once normalized, and an
  // unparsable URL are each refused at fetch, with the URL quoted as given.
  const std::string refused[] = {
      "https://evil.example.com/steal",
      server.url("/private/keys?token=abc"),
      "http://127.0.0.1:" + std::to_string(server.port()) + "/api/../private",
      "not a url",
  };
  for (const auto& url : refused) {
    auto answer = call("fetch", {{"clientConfig", get(url)}});
    EXPECT_FALSE(answer.ok) << url;
    EXPECT_EQ(answer.value, "url not allowed on the configured scope: " + url);
  }
  // Each URL was refused before connecting, so the server saw no connection at all.
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(HttpPluginTest, RedirectsAreFollowedOnlyWithinTheScope) {
  struct Case {
    std::string name;
    json config;  // the URL is filled in
    std::string location;
    int status;
    std::optional<std::string> error;  // otherwise the final response is 200 from /api/landing
    std::vector<std::string> seen;     // method, target and body of each request the server got
  };
  // In the first two cases the redirect target fails the scope, so the server sees only the first
  // request. The refused URL's query shows as an ellipsis, which keeps the signature out of the
  // error. 303 turns the POST into a bodiless GET, 307 keeps both, and the relative 'landing'
  // resolves against /api/start to /api/landing.
  const Case cases[] = {
      {"to another host",
       get(""),
       "https://evil.example.com/steal?sig=secret",
       302,
       "url not allowed on the configured scope: https://evil.example.com/steal?\u2026",
       {"GET /api/start "}},
      {"to a path outside",
       get(""),
       "/private",
       301,
       "url not allowed on the configured scope: __ORIGIN__/private",
       {"GET /api/start "}},
      {"303 after a POST",
       {{"method", "POST"}, {"data", encode("form")}},
       "/api/landing",
       303,
       std::nullopt,
       {"POST /api/start form", "GET /api/landing "}},
      {"307 after a POST",
       {{"method", "POST"}, {"data", encode("form")}},
       "landing",
       307,
       std::nullopt,
       {"POST /api/start form", "POST /api/landing form"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Answers /api/start with the case's redirect and every other target with 200 'landed'.
    LoopbackServer server([&c](const ReceivedRequest& request, Connection& connection) {
      if (request.target == "/api/start")
        connection.respond(std::to_string(c.status) + " Moved", {"Location: " + c.location},
                           "moved");
      else
        connection.respond("200 OK", {}, "landed");
    });
    auto config = c.config;
    config["url"] = server.url("/api/start");
    auto rid = fetch(config);
    auto head = call("fetch_send", {{"rid", rid}});
    if (c.error) {
      std::string expected = *c.error;
      // The port is known only once the server runs, so the 10-character placeholder is replaced
      // by the server's origin.
      if (auto at = expected.find("__ORIGIN__"); at != std::string::npos)
        expected.replace(at, 10, server.url(""));
      EXPECT_FALSE(head.ok);
      EXPECT_EQ(head.value, expected);
    } else {
      ASSERT_TRUE(head.ok) << head.value;
      EXPECT_EQ(head.value["url"], server.url("/api/landing"));
      EXPECT_EQ(read_all(rid).first, "landed");
    }
    std::vector<std::string> seen;
    // Each entry is the method, target and body joined by blanks, so a bodiless request ends in a
    // blank.
    for (const auto& request : server.requests())
      seen.push_back(request.method + " " + request.target + " " + request.body);
    EXPECT_EQ(seen, c.seen);
  }
}

// With maxRedirections 0 the 302 itself is answered ok, even though its Location lies outside the
// scope, and the server got a single request.
TEST_F(HttpPluginTest, WithoutRedirectionsTheRedirectItselfIsTheResponse) {
  LoopbackServer server([](const ReceivedRequest&, Connection& connection) {
    connection.respond("302 Found", {"Location: https://evil.example.com/"}, "");
  });
  auto config = get(server.url("/api/start"));
  config["maxRedirections"] = 0;
  auto head = call("fetch_send", {{"rid", fetch(config)}});
  ASSERT_TRUE(head.ok) << head.value;
  EXPECT_EQ(head.value["status"], 302);
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpPluginTest, CancelEndsARequestInTheMiddleOfItsBody) {
  std::promise<Connection::Held> held;
  LoopbackServer server([&held](const ReceivedRequest&, Connection& connection) {
    // Content-Length 1000 with only 4 bytes sent keeps the body open; hold reports how the
    // connection ended.
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nsome");
    held.set_value(connection.hold());
  });
  auto rid = fetch(get(server.url("/api/download")));
  ASSERT_TRUE(call("fetch_send", {{"rid", rid}}).ok);
  ASSERT_EQ(decode(call("fetch_read_body", {{"rid", rid}}).value["data"]), "some");

  // This read blocks because no more data comes; the cancel that follows must end it with an
  // error.
  auto waiting = send("fetch_read_body", {{"rid", rid}});
  auto cancelled = call("fetch_cancel", {{"rid", rid}});
  EXPECT_TRUE(cancelled.ok);
  auto read = wait(waiting);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.value, "request cancelled");
  EXPECT_EQ(call("fetch_read_body", {{"rid", rid}}).value, "unknown request id " + rid.dump());
  // Cancelling again is no error, and the server saw the connection go.
  EXPECT_TRUE(call("fetch_cancel", {{"rid", rid}}).ok);
  // PeerClosed shows that the plugin closed the connection rather than leaving it open.
  EXPECT_EQ(held.get_future().get(), Connection::Held::PeerClosed);
}

// A port that refuses connections, and one whose queue is full, so that a connection
// attempt gets no answer at all until the connect timeout.
class UnreachablePort {
 public:
  // Without listen, a connection attempt is refused at once. With listen and a full queue,
  // connection attempts go unanswered.
  explicit UnreachablePort(bool listening) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (!listening) return;
    // With a backlog of 0 the kernel queues one connection, then drops further SYNs.
    ::listen(fd_, 0);
    // Two non-blocking connects take up the queue, so the plugin's connect gets no answer until
    // its timeout.
    for (int i = 0; i < 2; ++i) {
      int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      ::connect(filler, reinterpret_cast<sockaddr*>(&address), length);
      fillers_.push_back(filler);
    }
  }
  ~UnreachablePort() {
    for (int fd : fillers_) ::close(fd);
    ::close(fd_);
  }
  std::uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
  std::vector<int> fillers_;
};

TEST_F(HttpPluginTest, AnUnreachableServerAnswersWithAnErrorInsteadOfWaiting) {
  struct Case {
    bool listening;
    std::regex detail;
  };
  // curl words a connect timeout two ways, depending on which of its checks sees it first.
  for (const auto& c :
       {Case{false, std::regex("Couldn't connect to server")},
        Case{true, std::regex("Timeout was reached|Connection timeout after \\d+ ms")}}) {
    // A 300 ms connect timeout keeps the waiting case short. The error names the URL with its
    // query replaced by an ellipsis, so the token stays out of it.
    UnreachablePort unreachable(c.listening);
    auto url = "http://127.0.0.1:" + std::to_string(unreachable.port()) + "/api/x";
    auto config = get(url + "?token=secret");
    config["connectTimeout"] = 300;
    auto head = call("fetch_send", {{"rid", fetch(config)}});
    EXPECT_FALSE(head.ok);
    auto error = head.value.get<std::string>();
    EXPECT_TRUE(error.starts_with("request to " + url + "?\u2026 failed: ")) << error;
    EXPECT_TRUE(std::regex_search(error, c.detail)) << error;
  }
}

TEST_F(HttpPluginTest, AServerThatFallsSilentIsGivenUpOnAfterTheStallTimeout) {
  // A one-second stall timeout keeps both cases short.
  shell::plugins::HttpPlugin quick({.stall = 1s});
  start(quick);
  // Silence before the head fails fetch_send. Silence after 4 of 100 body bytes lets the first
  // read return 'part' and fails the next read.
  for (bool head_sent : {false, true}) {
    SCOPED_TRACE(head_sent ? "in the body" : "before the head");
    LoopbackServer server([head_sent](const ReceivedRequest&, Connection& connection) {
      if (head_sent) connection.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npart");
      connection.hold();
    });
    auto rid = fetch(get(server.url("/api/slow")), &quick);
    Answer failed;
    if (head_sent) {
      ASSERT_TRUE(call("fetch_send", {{"rid", rid}}, &quick).ok);
      EXPECT_EQ(decode(call("fetch_read_body", {{"rid", rid}}, &quick).value["data"]), "part");
      failed = call("fetch_read_body", {{"rid", rid}}, &quick);
    } else {
      failed = call("fetch_send", {{"rid", rid}}, &quick);
    }
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.value.get<std::string>().find("Operation too slow"), std::string::npos)
        << failed.value;
  }
  quick.shutdown();
}

TEST_F(HttpPluginTest, ShutdownEndsTheRequestsStillRunning) {
  LoopbackServer server([](const ReceivedRequest&, Connection& connection) { connection.hold(); });
  // The send is left pending while the server holds the connection, and shutdown must answer it
  // with an error.
  auto waiting = send("fetch_send", {{"rid", fetch(get(server.url("/api/slow")))}});
  plugin.shutdown();
  auto head = wait(waiting);
  EXPECT_FALSE(head.ok);
  EXPECT_EQ(head.value, "request cancelled: the application is closing");
}

TEST_F(HttpPluginTest, CallsNamingNoRequestAreRefused) {
  // A missing rid, a rid given as a string instead of a number, and an unknown rid each get a
  // distinct error from both commands.
  const std::pair<json, std::string> cases[] = {
      {json::object(), "missing required key rid"},
      {{{"rid", "1"}}, "invalid type for key rid, expected a request id"},
      {{{"rid", 99}}, "unknown request id 99"},
  };
  for (const auto& [args, error] : cases) {
    for (const char* command : {"fetch_send", "fetch_read_body"}) {
      EXPECT_EQ(call(command, args).value, error) << command << " " << args;
    }
  }
}

}  // namespace
