/*
 * Scans left to right for each "${", takes the name up to the next "}", and copies the text
 * between placeholders unchanged; the first unterminated or unknown placeholder fails the whole
 * string.
 */
#include "shell/acl/placeholders.hpp"

namespace shell::acl {

Result<std::string> expand_placeholders(std::string_view text, const Placeholders& values) {
  std::string out;
  std::size_t at = 0;
  while (true) {
    std::size_t open = text.find("${", at);
    if (open == std::string_view::npos) break;
    std::size_t close = text.find('}', open);
    if (close == std::string_view::npos)
      return make_error("unterminated placeholder in \"" + std::string(text) + "\"");
    std::string_view name = text.substr(open + 2, close - open - 2);
    auto value = values.find(name);
    if (value == values.end())
      return make_error("unknown placeholder ${" + std::string(name) + "}");
    out.append(text.substr(at, open - at));
    out += value->second;
    // Scanning resumes in the input after the "}", so an inserted value is never itself expanded.
    at = close + 1;
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace shell::acl
