#pragma once

#include <optional>
#include <string>

#include "release_manifest.hpp"
#include "semantic_version.hpp"
#include "updater_settings.hpp"

namespace shell::updater {

// A release newer than the installed program, with the build for this platform.
struct AvailableRelease {
  ReleaseManifest manifest;
  ReleaseBuild build;
};

// Asks the endpoints in order until one answers; none newer than `installed` (or an
// endpoint answering "204 No Content") is no update. When every endpoint fails, the
// last failure is the answer. Blocks on the network.
Result<std::optional<AvailableRelease>> find_newer_release(const UpdaterSettings& settings,
                                                           const SemanticVersion& installed);

}  // namespace shell::updater
