/*
 * Assembles one ResponseHead from the header lines libcurl passes on, each still ending in its
 * CR/LF. A status line restarts the head, the fields are appended in order, and the empty line
 * ends it unless the status was interim.
 */
#include "response_head.hpp"

#include <charconv>

namespace shell::http {

namespace {

std::string_view without_line_end(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

bool HeadParser::add_line(std::string_view raw) {
  if (complete_) return false;
  auto line = without_line_end(raw);

  if (line.starts_with("HTTP/")) {
    // "HTTP/1.1 404 Not Found" or "HTTP/2 404": version, code, optional reason.
    head_.headers.clear();
    head_.status_text.clear();
    auto space = line.find(' ');
    // "HTTP/1.1 404 Not Found" gives code text "404 Not Found"; from_chars reads 404 and the
    // trimmed rest, "Not Found", is the status text.
    auto code = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    long status = 0;
    auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), status);
    // A line without a space or a number gives status 0 and keeps the whole code text as the
    // status text.
    head_.status = error == std::errc() ? status : 0;
    head_.status_text = std::string(trim_whitespace(code.substr(end - code.data())));
    started_ = true;
    return false;
  }
  if (!started_) return false;

  if (line.empty()) {
    // After an interim head such as 100, lines are ignored until the next status line, which
    // clears its fields.
    if (head_.status >= 100 && head_.status < 200) {
      started_ = false;
      return false;
    }
    complete_ = true;
    return true;
  }

  auto colon = line.find(':');
  if (colon == std::string_view::npos) {
    // An obsolete folded continuation belongs to the field before it.
    if (!head_.headers.empty() && (line.front() == ' ' || line.front() == '\t'))
      head_.headers.back().second.append(" ").append(trim_whitespace(line));
    return false;
  }
  head_.headers.emplace_back(std::string(line.substr(0, colon)),
                             std::string(trim_whitespace(line.substr(colon + 1))));
  return false;
}

}  // namespace shell::http
