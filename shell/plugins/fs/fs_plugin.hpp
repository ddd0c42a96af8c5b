#pragma once

#include "../../plugin.hpp"

namespace shell::plugins {

// The page's file access: exists, mkdir, read_file, write_file, read_text_file,
// write_text_file, remove, read_dir, stat, copy_file and rename. Every path is checked
// against the fs scope (and the paths the user picked or dropped this session) before
// the disk is touched, and the work is done on the normalised path the check answers.
// Bytes travel as base64 text in both directions. File work runs on the worker pool.
class FsPlugin final : public Plugin {
 public:
  std::string name() const override { return "fs"; }
  void invoke(const std::string& command, const InvocationPtr& call, const Grant& grant) override;
};

}  // namespace shell::plugins
