#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "shell/result.hpp"

namespace shell::acl {

// Values the app gives for "${name}" in plugin settings and scope entries, so a host that
// differs between deployments is written once and the shell needs to know none of them.
using Placeholders = std::map<std::string, std::string, std::less<>>;

// Replaces every "${name}" with its value; a name without one is an error.
Result<std::string> expand_placeholders(std::string_view text, const Placeholders& values);

}  // namespace shell::acl
