#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace murvel::audio {

// The tag of the system-audio lines and of the microphone's stop line.
#ifdef _WIN32
inline constexpr std::string_view kPlatformTag = "[windows audio] ";
#else
inline constexpr std::string_view kPlatformTag = "[linux audio] ";
#endif
inline constexpr std::string_view kMicTag = "[MicCapture] ";

// One whole line to standard error, or to standard output, written at once so that lines
// of concurrent capture threads do not interleave. Thread-safe.
void log_line(std::string_view line);
void log_out_line(std::string_view line);

// A name list as the logs show it: ["USB Mic", "Headset"].
std::string quoted_list(const std::vector<std::string>& names);
// A text in double quotes, with quotes and backslashes escaped.
std::string in_quotes(std::string_view text);

}  // namespace murvel::audio
