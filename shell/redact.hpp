#pragma once

#include <string>
#include <string_view>

namespace shell {

// A URL fit for a log line: queries and fragments may carry tokens or presigned
// signatures, so only their presence is shown.
inline std::string redact_url(std::string_view url) {
  auto cut = url.find_first_of("?#");
  if (cut == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, cut)) + url[cut] + "…";
}

}  // namespace shell
