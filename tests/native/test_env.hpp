#pragma once

#include <map>
#include <optional>
#include <string>

namespace testing_support {

// An environment made of exactly these variables; it serves as any of the lookups by
// variable name the shell takes.
inline auto env_of(std::map<std::string, std::string> values) {
  return [values = std::move(values)](auto name) -> std::optional<std::string> {
    auto it = values.find(std::string(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace testing_support
