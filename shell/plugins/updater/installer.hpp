#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "shell/result.hpp"

namespace shell::updater {

// The file an update replaces: the running program, or the single-file package it was
// started from.
Result<std::filesystem::path> installed_program();

// Puts `update` (already verified) in place of `program`. At every moment `program` names
// either the complete old file or the complete new one; on failure it is left as it was.
// The running process keeps its old image until it restarts.
Result<void> install_program(const std::filesystem::path& program,
                             std::span<const std::uint8_t> update);

}  // namespace shell::updater
