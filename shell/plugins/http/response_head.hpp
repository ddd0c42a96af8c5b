#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fetch_request.hpp"

namespace shell::http {

// Status and header fields of the response a request ended in.
struct ResponseHead {
  long status = 0;
  std::string status_text;  // empty over HTTP/2, which has none
  std::string url;          // of the last request, after redirects
  HeaderFields headers;
};

// Builds a response head from the header lines libcurl passes on, one call per line: the
// status line, the fields, then the empty line. Interim (1xx) responses are skipped.
class HeadParser {
 public:
  // True once the line completed a final head; lines after that are ignored.
  bool add_line(std::string_view line);
  bool complete() const { return complete_; }
  const ResponseHead& head() const { return head_; }
  ResponseHead& head() { return head_; }

 private:
  ResponseHead head_;
  bool started_ = false;
  bool complete_ = false;
};

}  // namespace shell::http
