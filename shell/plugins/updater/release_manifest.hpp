#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "semantic_version.hpp"
#include "shell/result.hpp"

namespace shell::updater {

// What "latest-{{target}}-{{arch}}.json" says about the newest release:
// {"version", "notes", "pub_date", "platforms": {"<target>-<arch>": {"url", "signature"}}}.
struct ReleaseManifest {
  std::string version;  // as published, without a leading "v"
  SemanticVersion semantic_version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  nlohmann::json raw;
};

// One platform's build of a release. `signature` is the base64 minisign signature file.
struct ReleaseBuild {
  std::string url;
  std::string signature;
};

Result<ReleaseManifest> parse_release_manifest(std::string_view text);

// The build for "<target>-<arch>", or a failure naming the platform.
Result<ReleaseBuild> build_for_platform(const ReleaseManifest& manifest,
                                        const std::string& platform);

}  // namespace shell::updater
