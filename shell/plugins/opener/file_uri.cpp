#include <cstdio>

#include "reveal_item.hpp"

namespace shell::plugins {

std::string file_uri(const std::filesystem::path& path) {
  std::string text = path.generic_string();
  std::string uri = "file://";
  // A Windows path "C:/x" becomes "file:///C:/x".
  if (text.empty() || text.front() != '/') uri += '/';
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_' || c == '.' || c == '~' || c == '/' || c == ':';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      // Each byte becomes "%" and two upper-case hex digits: three characters plus the terminator
      // fill escaped.
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

}  // namespace shell::plugins
