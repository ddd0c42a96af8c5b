/*
 * Writes sanitized log lines and formats quoted names for them.
 */
#include "audio_log.hpp"

#include <cstdio>

#include "shell/log_text.hpp"

namespace murvel::audio {
namespace {

// Lines carry device names and ids the page chose: one line stays one line.
void write_line(std::FILE* stream, std::string_view line) {
  std::string text = shell::log_safe(line);
  text.push_back('\n');
  // One fwrite of the whole line, newline included, then a flush, so the line is out before the
  // call returns.
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

void log_line(std::string_view line) {
  write_line(stderr, line);
}
void log_out_line(std::string_view line) {
  write_line(stdout, line);
}

std::string in_quotes(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Example: a"b becomes "a\"b". Any other character, control characters included, passes
    // through unchanged.
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string quoted_list(const std::vector<std::string>& names) {
  std::string out = "[";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) out += ", ";
    out += in_quotes(names[i]);
  }
  return out + "]";
}

}  // namespace murvel::audio
