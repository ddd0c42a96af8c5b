#pragma once

#include <string_view>

namespace shell::acl {

// "*" stands for any run of characters, also none; every other character is literal.
// Callers split on their own separators first when "*" must not cross them.
bool wildcard_match(std::string_view pattern, std::string_view text);

}  // namespace shell::acl
