/*
 * Turns the page's fetch configuration into a checked FetchRequest, and supplies the URL and
 * header helpers that the redirect and transfer code share. parse_client_config first admits the
 * URL through the caller's UrlAdmission. It then reads the method, headers, body and the two
 * limits in that order, and stops at the first failure with the text the page sees. Header values
 * are turned from code-point strings back into bytes. Fields that frame the message or describe
 * the connection are dropped quietly rather than refused.
 */
#include "fetch_request.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "../../base64.hpp"
#include "byte_string.hpp"

namespace shell::http {

namespace {

using nlohmann::json;

// ASCII upper-casing for comparing methods; each char is cast to unsigned char so that toupper
// never sees a negative value.
std::string upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

// An HTTP token must be non-empty and hold only letters, digits and the listed marks, so a name
// with a space, a colon or a control byte fails, and so does an empty one.
bool is_token(std::string_view text) {
  static constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || kMarks.find(c) != std::string_view::npos;
  });
}

Result<std::string> read_method(const json& config) {
  if (!config.contains("method")) return make_error("missing required key method");
  if (!config["method"].is_string())
    return make_error("invalid type for key method, expected a string");
  auto method = config["method"].get<std::string>();
  if (!is_token(method)) return make_error("invalid method: " + method);
  // Checks compare the upper-cased form, so "connect" is refused just as "CONNECT" is.
  auto upper_method = upper(method);
  // CONNECT and TRACE would turn the connection into something other than one request.
  for (std::string_view forbidden : {"CONNECT", "TRACE", "TRACK"}) {
    if (upper_method == forbidden) return make_error("method not allowed: " + method);
  }
  // As in browsers, only the standard verbs are case-normalised; "patch" stays as written.
  for (std::string_view standard : {"DELETE", "GET", "HEAD", "OPTIONS", "POST", "PUT"}) {
    // A standard verb in any case comes back upper-cased ("get" becomes "GET"), so the later
    // comparisons with "GET", "HEAD", "POST" and "PUT" match it.
    if (upper_method == standard) return upper_method;
  }
  return method;
}

// Fields that describe the connection or the message's framing are libcurl's to write:
// a page that set them could desynchronise the request from its body or reach another
// virtual host than the one the scope admitted. Browsers drop them the same way.
bool is_transport_header(std::string_view name) {
  static constexpr std::array<std::string_view, 9> kTransport = {
      "connection", "content-length",    "expect", "host", "keep-alive", "te",
      "trailer",    "transfer-encoding", "upgrade"};
  return std::any_of(kTransport.begin(), kTransport.end(),
                     [&](std::string_view field) { return is_field_named(name, field); });
}

Result<HeaderFields> read_headers(const json& config) {
  Error shape = make_error("invalid headers: expected a list of [name, value] pairs");
  HeaderFields headers;
  // A missing or null headers key gives an empty list, not an error.
  if (!config.contains("headers") || config["headers"].is_null()) return headers;
  if (!config["headers"].is_array()) return shape;
  for (const auto& pair : config["headers"]) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
      return shape;
    auto name = pair[0].get<std::string>();
    if (!is_token(name)) return make_error("invalid header name: " + name);
    // The value arrives as code points 0-255; text that is not UTF-8 or has a code point above 255
    // gives none, and the whole request is refused.
    auto value = utf8_to_bytes(pair[1].get<std::string>());
    // A line break in a value would start a header line of the page's own making.
    if (!value || value->find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      return make_error("invalid value of header " + name);
    // Transport fields are dropped only after their name and value passed the checks, so a
    // malformed Host value still fails the request, while a well-formed one is just left out.
    if (is_transport_header(name)) continue;
    // Names keep the page's case; values lose the spaces and tabs around them, so " a " is sent as
    // "a".
    headers.emplace_back(name, std::string(trim_whitespace(*value)));
  }
  return headers;
}

Result<std::optional<std::vector<std::uint8_t>>> read_body(const json& config) {
  // Absence and null both mean no body; any string that decodes gives a body, and GET or HEAD then
  // refuse it.
  if (!config.contains("data") || config["data"].is_null())
    return std::optional<std::vector<std::uint8_t>>();
  Error invalid = make_error("invalid data: expected base64 text or null");
  if (!config["data"].is_string()) return invalid;
  auto bytes = base64_decode(config["data"].get<std::string>());
  if (!bytes) return invalid;
  return std::optional<std::vector<std::uint8_t>>(std::move(*bytes));
}

}  // namespace

Result<FetchRequest> parse_client_config(const json& config, const UrlAdmission& admit) {
  // Anything but an object is reported as a missing clientConfig.
  if (!config.is_object()) return make_error("missing required key clientConfig");
  if (!config.contains("url")) return make_error("missing required key url");
  if (!config["url"].is_string()) return make_error("invalid type for key url, expected a string");
  // The URL is admitted before any other key is read, so a refused URL is the error even when the
  // method or headers are also wrong.
  auto url = admit(config["url"].get<std::string>());
  if (!url) return make_error(url.error());

  FetchRequest request;
  request.url = std::move(*url);
  auto method = read_method(config);
  if (!method) return make_error(method.error());
  request.method = std::move(*method);
  auto headers = read_headers(config);
  if (!headers) return make_error(headers.error());
  request.headers = std::move(*headers);
  auto body = read_body(config);
  if (!body) return make_error(body.error());
  request.body = std::move(*body);
  // This runs after the method is normalised, so "get" with data is refused too.
  if (request.body && (request.method == "GET" || request.method == "HEAD"))
    return make_error("a " + request.method + " request cannot have a body");

  if (config.contains("connectTimeout") && !config["connectTimeout"].is_null()) {
    const auto& timeout = config["connectTimeout"];
    // Only a positive number passes; the value is cut toward zero and raised to at least 1, so 0.4
    // becomes 1 ms and 1500.9 becomes 1500 ms.
    if (!timeout.is_number() || timeout.get<double>() <= 0)
      return make_error("invalid connectTimeout: expected a number of milliseconds");
    // libcurl reads 0 as "its own default", so a fraction of a millisecond rounds up.
    request.connect_timeout =
        std::chrono::milliseconds(std::max(1LL, static_cast<long long>(timeout.get<double>())));
  }
  if (config.contains("maxRedirections") && !config["maxRedirections"].is_null()) {
    const auto& limit = config["maxRedirections"];
    // Only a non-negative integer passes; with 0 the transfer sets no redirect to follow and hands
    // the redirect response itself to the page.
    if (!limit.is_number_integer() || limit.get<std::int64_t>() < 0)
      return make_error("invalid maxRedirections: expected a whole number");
    request.max_redirections = limit.get<unsigned>();
  }
  return request;
}

std::string wire_url(const acl::Url& url) {
  // The query is appended only when present, so a present but empty query still ends the text in
  // "?".
  auto text = url.without_query();
  if (url.query) text.append("?").append(*url.query);
  return text;
}

std::optional<std::string> find_header(const HeaderFields& headers, std::string_view name) {
  // The first matching field wins, so of two Location fields the earlier one is used.
  for (const auto& [field, value] : headers) {
    if (is_field_named(field, name)) return value;
  }
  return std::nullopt;
}

bool is_field_named(std::string_view field, std::string_view name) {
  // The four-iterator std::equal also needs equal lengths, so "host" does not match "hostname".
  return std::equal(field.begin(), field.end(), name.begin(), name.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Only spaces and tabs are removed; CR and LF stay.
std::string_view trim_whitespace(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace shell::http
