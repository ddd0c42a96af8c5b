/*
 * Assembles the shell context from data linked into the binary: three JSON configuration
 * documents, a packed front-end archive and raw window-icon pixels. The JSON texts go to
 * load_app_configuration together with the process environment, and its deployment settings also
 * feed the content-security policy. Any failure along the way is thrown as a runtime_error, which
 * build_on_context_thread reports as text.
 */
#include "generate_context.hpp"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>

#include "app_configuration.hpp"
#include "content_security_policy.hpp"
#include "shell/packed_assets.hpp"

extern "C" {
extern const char murvel_app_json_start[], murvel_app_json_end[];
extern const char murvel_capabilities_json_start[], murvel_capabilities_json_end[];
extern const char murvel_scopes_json_start[], murvel_scopes_json_end[];
extern const std::uint8_t murvel_frontend_pack_start[], murvel_frontend_pack_end[];
extern const std::uint8_t murvel_window_icon_start[], murvel_window_icon_end[];
}

namespace murvel {
namespace {

// The view points into linked data of static storage, so no copy is made.
std::string_view text_between(const char* start, const char* end) {
  return {start, static_cast<std::size_t>(end - start)};
}

constexpr int kIconSize = 32;

shell::Icon window_icon() {
  std::vector<std::uint8_t> rgba(murvel_window_icon_start, murvel_window_icon_end);
  // The icon must be exactly 32 * 32 * 4 = 4096 bytes, one RGBA quadruple per pixel; no header is
  // read.
  if (rgba.size() != kIconSize * kIconSize * 4)
    throw std::runtime_error("the window icon is not 32 x 32 RGBA pixels");
  return {kIconSize, kIconSize, std::move(rgba)};
}

}  // namespace

shell::Context generate_context() {
#ifdef SHELL_TEST_HOOKS
  // Only in builds with SHELL_TEST_HOOKS, a non-empty MURVEL_TEST_FAIL_CONTEXT makes creation fail
  // on purpose.
  if (const char* fail = std::getenv("MURVEL_TEST_FAIL_CONTEXT"); fail && *fail) {
    throw std::runtime_error("context creation failed on request of the test");
  }
#endif
  shell::acl::ConfigDocuments documents{
      text_between(murvel_app_json_start, murvel_app_json_end),
      text_between(murvel_capabilities_json_start, murvel_capabilities_json_end),
      text_between(murvel_scopes_json_start, murvel_scopes_json_end)};
  auto configuration = load_app_configuration(documents, process_environment());
  if (!configuration) throw std::runtime_error(configuration.error());

  auto assets = shell::PackedAssets::open(std::span<const std::uint8_t>(
      murvel_frontend_pack_start,
      static_cast<std::size_t>(murvel_frontend_pack_end - murvel_frontend_pack_start)));
  if (!assets) throw std::runtime_error(assets.error());

  shell::Context context;
  context.content_security_policy = content_security_policy(configuration->deployment);
  context.config = std::move(configuration->app);
  context.assets = std::move(*assets);
  context.authority = std::move(configuration->authority);
  context.default_window_icon = window_icon();
  return context;
}

shell::Context context_thread_main() {
  return generate_context();
}

}  // namespace murvel
