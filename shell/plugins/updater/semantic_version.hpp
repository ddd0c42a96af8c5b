#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell::updater {

// A version as semver.org orders them: build metadata ("+...") is read but plays no part,
// and a pre-release ("-beta.2") comes before its release.
struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> prerelease;

  std::strong_ordering operator<=>(const SemanticVersion& other) const;
  bool operator==(const SemanticVersion& other) const { return (*this <=> other) == 0; }
};

// Strict "MAJOR.MINOR.PATCH[-PRE][+BUILD]"; anything else (leading zeros, empty parts, a
// missing patch) is none, so a sloppy manifest is refused rather than guessed at.
std::optional<SemanticVersion> parse_semantic_version(std::string_view text);

}  // namespace shell::updater
