#include "curl_handles.hpp"

#include <mutex>

namespace shell::http {

void ensure_curl_initialized() {
  // Never undone: the handles of a shutting-down process may still be in use elsewhere.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace shell::http
