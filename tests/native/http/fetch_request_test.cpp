/*
 * Tests the request logic behind the HTTP plugin without any network. parse_client_config turns
 * the page's JSON into a FetchRequest after asking a scope callback about the URL. follow_redirect
 * derives the next request from a redirect status, and resolve_location resolves a Location value
 * against the request URL. HeadParser picks the final response head out of header lines. Most
 * tests are tables whose cases run in a loop, with the input in each failure message.
 */
#include "shell/plugins/http/fetch_request.hpp"

#include <gtest/gtest.h>

#include "shell/plugins/http/redirect.hpp"
#include "shell/plugins/http/response_head.hpp"

using nlohmann::json;
using shell::http::FetchRequest;
using shell::http::HeaderFields;

namespace {

// A scope that admits every URL it can parse, so only the config's own checks can refuse a
// request.
shell::Result<shell::acl::Url> admit_all(std::string_view url) {
  return shell::acl::parse_url(url);
}

// [[name, value], ...] as the page sends header fields.
json fields(const std::vector<std::pair<std::string, std::string>>& pairs) {
  auto list = json::array();
  for (const auto& [name, value] : pairs) list.push_back(json::array({name, value}));
  return list;
}

// Builds a valid GET config. update replaces whole top-level keys with the overrides, so each case
// changes only what it names.
json config(json overrides) {
  json base = {{"method", "GET"},
               {"url", "https://api.example.com/v1/x"},
               {"headers", json::array()},
               {"data", nullptr}};
  base.update(overrides);
  return base;
}

// A CR LF or NUL in a value, a blank in a name, or a character above U+00FF (which has no single
// byte) is each refused, naming the header. Methods are refused whatever their case. A GET may
// carry no body, and data must be base64 or null.
TEST(ClientConfig, RefusesWhatCouldChangeTheMessageOnTheWire) {
  const std::pair<json, std::string> cases[] = {
      {config({{"headers", fields({{"X-Evil", "a\r\nHost: other"}})}}),
       "invalid value of header X-Evil"},
      {config({{"headers", fields({{"X-Evil", std::string("a\0b", 3)}})}}),
       "invalid value of header X-Evil"},
      {config({{"headers", fields({{"Bad Name", "v"}})}}), "invalid header name: Bad Name"},
      {config({{"headers", fields({{"X-Wide", "\u20ac"}})}}), "invalid value of header X-Wide"},
      {config({{"headers", json::array({json::array({"X-Only-Name"})})}}),
       "invalid headers: expected a list of [name, value] pairs"},
      {config({{"method", "CONNECT"}}), "method not allowed: CONNECT"},
      {config({{"method", "trace"}}), "method not allowed: trace"},
      {config({{"method", "GE T"}}), "invalid method: GE T"},
      {config({{"data", "AAAA"}}), "a GET request cannot have a body"},
      {config({{"method", "POST"}, {"data", "not base64!"}}),
       "invalid data: expected base64 text or null"},
      {config({{"connectTimeout", 0}}),
       "invalid connectTimeout: expected a number of milliseconds"},
      {config({{"maxRedirections", -1}}), "invalid maxRedirections: expected a whole number"},
      {json(nullptr), "missing required key clientConfig"},
      {json::object({{"method", "GET"}}), "missing required key url"},
  };
  // The error text is compared only when parsing failed, so a case that wrongly succeeds fails the
  // first expectation alone.
  for (const auto& [input, error] : cases) {
    auto parsed = shell::http::parse_client_config(input, admit_all);
    EXPECT_FALSE(parsed) << input;
    if (!parsed) {
      EXPECT_EQ(parsed.error(), error) << input;
    }
  }
}

// 'post' becomes 'POST' while 'patch' keeps its case. The URL is normalized, so '/v1/../v2'
// becomes '/v2', and its fragment is dropped. Host and Transfer-Encoding are removed, U+00E9
// becomes the byte 0xE9, 'aGk=' decodes to 'hi', and 2500.5 ms is cut to 2500.
TEST(ClientConfig, ReadsTheRequestAsBrowsersWouldSendIt) {
  auto parsed = shell::http::parse_client_config(
      config({{"method", "post"},
              {"url", "https://api.example.com/v1/../v2/x?a=1#part"},
              {"headers", fields({{"Content-Type", "text/plain"},
                                  {"X-Latin", "caf\u00e9"},
                                  {"X-Pad", "  v  "},
                                  {"Host", "other.example.com"},
                                  {"Transfer-Encoding", "chunked"}})},
              {"data", "aGk="},
              {"connectTimeout", 2500.5},
              {"maxRedirections", 3}}),
      admit_all);
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->method, "POST");
  EXPECT_EQ(shell::http::wire_url(parsed->url), "https://api.example.com/v2/x?a=1");
  // Host and framing fields are libcurl's to write; values are bytes, trimmed.
  EXPECT_EQ(parsed->headers,
            (HeaderFields{{"Content-Type", "text/plain"}, {"X-Latin", "caf\xe9"}, {"X-Pad", "v"}}));
  EXPECT_EQ(parsed->body, (std::vector<std::uint8_t>{'h', 'i'}));
  EXPECT_EQ(parsed->connect_timeout, std::chrono::milliseconds(2500));
  EXPECT_EQ(parsed->max_redirections, 3u);

  auto patch = shell::http::parse_client_config(config({{"method", "patch"}}), admit_all);
  ASSERT_TRUE(patch);
  EXPECT_EQ(patch->method, "patch");
}

// CONNECT alone would be refused, yet the scope's error comes back, so the URL is checked before
// the method.
TEST(ClientConfig, AsksTheScopeFirst) {
  auto parsed = shell::http::parse_client_config(
      config({{"method", "CONNECT"}}), [](std::string_view url) -> shell::Result<shell::acl::Url> {
        return shell::make_error("refused " + std::string(url));
      });
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error(), "refused https://api.example.com/v1/x");
}

TEST(Redirect, ChangesTheRequestTheWayBrowsersDo) {
  struct Case {
    std::string method;
    long status;
    std::string target;
    std::string method_after;
    bool body_kept;
    bool authorization_kept;
  };
  const Case cases[] = {
      {"POST", 301, "https://api.example.com/b", "GET", false, true},
      {"POST", 302, "https://api.example.com/b", "GET", false, true},
      {"PUT", 302, "https://api.example.com/b", "PUT", true, true},
      {"PUT", 303, "https://api.example.com/b", "GET", false, true},
      {"HEAD", 303, "https://api.example.com/b", "HEAD", false, true},
      {"POST", 307, "https://api.example.com/b", "POST", true, true},
      {"POST", 308, "https://files.example.com/b", "POST", true, false},
      {"GET", 302, "http://api.example.com/b", "GET", false, false},
      {"GET", 302, "https://api.example.com:8443/b", "GET", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + std::to_string(c.status) + " " + c.target);
    FetchRequest request;
    request.method = c.method;
    request.url = *shell::acl::parse_url("https://api.example.com/a");
    request.headers = {{"Authorization", "Bearer t"}, {"Content-Type", "text/plain"}};
    // Only methods that may carry a body get one, matching what parse_client_config admits.
    if (c.method != "GET" && c.method != "HEAD") request.body = std::vector<std::uint8_t>{'x'};
    auto next = shell::http::follow_redirect(request, c.status, *shell::acl::parse_url(c.target));
    EXPECT_EQ(next.method, c.method_after);
    EXPECT_EQ(next.body.has_value(), c.body_kept);
    // Content-Type goes with the body, but a GET or HEAD keeps it, because it never had a body to
    // lose.
    EXPECT_EQ(shell::http::find_header(next.headers, "content-type").has_value(),
              c.body_kept || c.method == "GET" || c.method == "HEAD");
    EXPECT_EQ(shell::http::find_header(next.headers, "authorization").has_value(),
              c.authorization_kept);
    EXPECT_EQ(shell::http::wire_url(next.url), c.target);
  }
}

// A location without a leading slash replaces the last segment, so '8' against /v1/items/7 gives
// /v1/items/8. The base's query is never carried over, and a scheme-relative location keeps https.
TEST(Redirect, ResolvesTheLocationAgainstTheRequest) {
  auto base = *shell::acl::parse_url("https://api.example.com/v1/items/7?x=1");
  const std::pair<std::string, std::string> cases[] = {
      {"/login", "https://api.example.com/login"},
      {"8", "https://api.example.com/v1/items/8"},
      {"../users?page=2", "https://api.example.com/v1/users?page=2"},
      {"//files.example.com/a", "https://files.example.com/a"},
      {"http://other.example.com/", "http://other.example.com/"},
  };
  for (const auto& [location, resolved] : cases) {
    auto target = shell::http::resolve_location(base, location);
    ASSERT_TRUE(target) << location;
    EXPECT_EQ(*target, resolved) << location;
  }
}

// add_line returns true only at the blank line ending the final head, so an interim 100 head
// counts nothing and completed must be exactly one.
TEST(ResponseHead, IsTheFinalResponseAfterInterimOnes) {
  struct Case {
    std::vector<std::string> lines;
    long status;
    std::string status_text;
    HeaderFields headers;
  };
  const Case cases[] = {
      {{"HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 201 Created\r\n", "Location: /x\r\n",
        "\r\n"},
       201,
       "Created",
       {{"Location", "/x"}}},
      {{"HTTP/2 204 \r\n", "content-type: text/plain\r\n", "\r\n"},
       204,
       "",
       {{"content-type", "text/plain"}}},
      {{"HTTP/1.1 200 OK\r\n", "X-Long: one\r\n", "  two\r\n", "X-Empty:\r\n", "\r\n"},
       200,
       "OK",
       {{"X-Long", "one two"}, {"X-Empty", ""}}},
  };
  // A line starting with blanks continues the previous value, joined by one space as 'one two'. An
  // empty value and an empty reason phrase are kept as empty strings.
  for (const auto& c : cases) {
    shell::http::HeadParser parser;
    int completed = 0;
    for (const auto& line : c.lines) completed += parser.add_line(line) ? 1 : 0;
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(parser.head().status, c.status);
    EXPECT_EQ(parser.head().status_text, c.status_text);
    EXPECT_EQ(parser.head().headers, c.headers);
  }
}

}  // namespace
