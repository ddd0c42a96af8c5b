/*
 * Reads a release manifest from JSON text under size limits and picks one platform's build from
 * it. parse_release_manifest requires a string version that parses as a semantic version, and it
 * drops one leading "v". It takes notes and pub_date only when they are strings and keeps the
 * whole document. build_for_platform later looks up "platforms" in that kept document.
 */
#include "release_manifest.hpp"

#include "shell/limited_json.hpp"

namespace shell::updater {

namespace {

// A manifest is a small flat document from a server: nothing needs more.
constexpr JsonLimits kManifestJsonLimits{4 << 20, 32};

std::optional<std::string> optional_text(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  // A key holding another type counts as absent, so a numeric "notes" is dropped rather than
  // refused.
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

Result<ReleaseManifest> parse_release_manifest(std::string_view text) {
  auto parsed = parse_limited_json(text, kManifestJsonLimits);
  if (!parsed || !parsed->is_object())
    return make_error("the release manifest is not a JSON object");
  auto& raw = *parsed;
  auto version = optional_text(raw, "version");
  if (!version) return make_error("the release manifest has no version");
  // Release tags are often written "v1.2.3"; the number is what counts.
  std::string_view number = *version;
  // Only one "v" is removed: "v1.2.3" becomes "1.2.3", which is also what the version field keeps,
  // while "vv1.2.3" fails to parse.
  if (number.starts_with('v')) number.remove_prefix(1);
  auto semantic = parse_semantic_version(number);
  if (!semantic)
    return make_error("the release manifest's version is not a semantic version: " + *version);
  return ReleaseManifest{std::string(number), std::move(*semantic), optional_text(raw, "notes"),
                         optional_text(raw, "pub_date"), std::move(raw)};
}

Result<ReleaseBuild> build_for_platform(const ReleaseManifest& manifest,
                                        const std::string& platform) {
  auto platforms = manifest.raw.find("platforms");
  if (platforms == manifest.raw.end() || !platforms->is_object() || !platforms->contains(platform))
    return make_error("the release manifest has no build for " + platform);
  // The lookup uses the exact key, e.g. "linux-x86_64". A build that is not an object, or whose
  // url or signature is not a string, is refused.
  const auto& build = (*platforms)[platform];
  auto url = build.is_object() ? optional_text(build, "url") : std::nullopt;
  auto signature = build.is_object() ? optional_text(build, "signature") : std::nullopt;
  if (!url || !signature)
    return make_error("the release manifest's build for " + platform +
                      " lacks its url or signature");
  return ReleaseBuild{std::move(*url), std::move(*signature)};
}

}  // namespace shell::updater
