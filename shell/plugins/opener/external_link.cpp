/*
 * Tells whether a URL may go to the system's handlers: http, https, mailto or tel, in any letter
 * case.
 */
#include "external_link.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace shell {

bool is_external_link(std::string_view url) {
  std::string lowered(url.substr(0, 8));
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered.rfind("http://", 0) == 0 || lowered.rfind("https://", 0) == 0 ||
         lowered.rfind("mailto:", 0) == 0 || lowered.rfind("tel:", 0) == 0;
}

}  // namespace shell
