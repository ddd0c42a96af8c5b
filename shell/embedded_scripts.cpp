/*
 * Exposes the embedded bridge script as a view over the bytes between two external symbols.
 */
#include "embedded_scripts.hpp"

extern "C" const char shell_bridge_js_start[];
extern "C" const char shell_bridge_js_end[];

namespace shell::embedded {

std::string_view bridge_js() {
  // The length is the distance between the end and start symbols; nothing is copied.
  return {shell_bridge_js_start,
          static_cast<std::size_t>(shell_bridge_js_end - shell_bridge_js_start)};
}

}  // namespace shell::embedded
