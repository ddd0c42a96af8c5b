#include "curl_handles.hpp"

namespace shell::http {

bool ensure_curl_initialized() {
  // Never undone: the handles of a shutting-down process may still be in use elsewhere.
  static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return initialized;
}

}  // namespace shell::http
