#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../../acl/url.hpp"
#include "../../result.hpp"

namespace shell::http {

// Header fields as bytes, in the order given or received; names keep their case.
using HeaderFields = std::vector<std::pair<std::string, std::string>>;

// One request as it goes on the wire. Everything in it has been checked: no header can
// add a line or change the message's framing, and the URL passed the scope.
struct FetchRequest {
  std::string method;
  acl::Url url;
  HeaderFields headers;
  std::optional<std::vector<std::uint8_t>> body;
  std::optional<std::chrono::milliseconds> connect_timeout;
  unsigned max_redirections = 20;
};

// Decides whether a URL may be fetched; the parsed URL is the one to send to.
using UrlAdmission = std::function<Result<acl::Url>(std::string_view url)>;

// Reads "fetch"'s clientConfig: {method, url, headers: [[name, value], ...], data (base64
// or null), connectTimeout? (ms), maxRedirections?}. The URL is admitted before anything
// else is looked at. Fails with the text the page sees.
Result<FetchRequest> parse_client_config(const nlohmann::json& config, const UrlAdmission& admit);

// The URL libcurl is given: the parsed form the scope saw, without the fragment.
std::string wire_url(const acl::Url& url);

// The header's value, compared without regard to the name's case; none when absent.
std::optional<std::string> find_header(const HeaderFields& headers, std::string_view name);

// Whether a field is called `name`; field names are compared without regard to case.
bool is_field_named(std::string_view field, std::string_view name);

// The text without the spaces and tabs around it, which HTTP allows around a field's value.
std::string_view trim_whitespace(std::string_view text);

}  // namespace shell::http
