#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/output_path.hpp"
#include "shell/result.hpp"

namespace murvel {

// One file of the archive. `data` views the call's arguments, which outlive the export,
// so the base64 text is never copied.
struct ExportFile {
  std::string filename;
  std::string_view data;
};

struct ExportRequest {
  std::string zip_name;
  std::vector<ExportFile> entries;
  std::optional<std::string> output_path;
};

// Writes the entries, one at a time and decoded in pieces straight into the compressor,
// to an archive that replaces the target only once complete; answers the archive's path.
// Blocks: for the worker pool.
shell::Result<std::string> export_recording_assets(const ExportRequest& request,
                                                   const OutputPathRules& rules);

}  // namespace murvel
