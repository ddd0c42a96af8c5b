/*
 * Asks the configured endpoints for the release manifest and turns the first usable answer into a
 * newer release for this platform, or into no release. ask downloads one manifest, capped at 1
 * MiB. It reads a 204 as no update, parses the manifest, compares its version with the installed
 * one and picks the build named "<target>-<arch>". find_newer_release fills each endpoint's
 * placeholders and tries the endpoints in order.
 */
#include "release_check.hpp"

#include "http_download.hpp"

namespace shell::updater {

namespace {

constexpr DownloadLimits kManifestDownloadLimits{1024 * 1024, 60};

Result<std::optional<AvailableRelease>> ask(const std::string& url,
                                            const SemanticVersion& installed) {
  auto answer = http_download(url, kManifestDownloadLimits);
  if (!answer) return make_error(answer.error());
  // A 204 is a success with no release, so the loop below stops at this endpoint instead of trying
  // the next.
  if (answer->status == 204) return std::optional<AvailableRelease>();
  auto manifest = parse_release_manifest(
      std::string_view(reinterpret_cast<const char*>(answer->bytes.data()), answer->bytes.size()));
  if (!manifest) return make_error(manifest.error());
  // Only a strictly newer release counts: republishing the installed version, or an older
  // one, must never reinstall or downgrade.
  if (manifest->semantic_version <= installed) return std::optional<AvailableRelease>();
  auto build =
      build_for_platform(*manifest, std::string(build_target()) + "-" + std::string(build_arch()));
  if (!build) return make_error(build.error());
  return std::optional<AvailableRelease>(AvailableRelease{std::move(*manifest), std::move(*build)});
}

}  // namespace

Result<std::optional<AvailableRelease>> find_newer_release(const UpdaterSettings& settings,
                                                           const SemanticVersion& installed) {
  Result<std::optional<AvailableRelease>> last = make_error("the updater has no endpoints");
  // Any success ends the loop, "no newer release" included. Each failure replaces the one before
  // it.
  for (const auto& endpoint : settings.endpoints) {
    last = ask(fill_endpoint(endpoint, build_target(), build_arch()), installed);
    if (last) return last;
  }
  return last;
}

}  // namespace shell::updater
