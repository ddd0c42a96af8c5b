#pragma once

#include <map>
#include <optional>
#include <string>

#include "shell/app_folders.hpp"

namespace testing_support {

// An environment made of exactly these variables.
inline shell::GetEnv env_of(std::map<std::string, std::string> values) {
  return [values](const char* name) -> std::optional<std::string> {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace testing_support
