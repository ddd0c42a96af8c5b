#pragma once

#include <string>
#include <string_view>

namespace shell {

// A value from outside (a link, a command name, a path) fit for one log line: control
// characters are written as escapes, so a value cannot end the line and forge the next
// one, or drive the terminal that shows the log. Other bytes, UTF-8 included, stay.
std::string log_safe(std::string_view text);

}  // namespace shell
