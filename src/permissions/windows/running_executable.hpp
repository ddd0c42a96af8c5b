#pragma once

#include <optional>
#include <string>

namespace murvel::permissions {

// The full path of the running executable; none when the system cannot give it.
std::optional<std::wstring> running_executable_path();

}  // namespace murvel::permissions
