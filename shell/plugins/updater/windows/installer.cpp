#include "../installer.hpp"

namespace shell::updater {

namespace {

// Windows replaces a program through its installer package, which this build does not
// produce yet; saying so beats half an installation.
constexpr const char* kUnsupported = "installing updates is not supported on Windows yet";

}  // namespace

Result<std::filesystem::path> installed_program() {
  return make_error(kUnsupported);
}

Result<void> install_program(const std::filesystem::path&, std::span<const std::uint8_t>) {
  return make_error(kUnsupported);
}

}  // namespace shell::updater
