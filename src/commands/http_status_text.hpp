#pragma once

#include <string>

namespace murvel {

// "403 Forbidden": the code and its standard reason phrase, or "<unknown status code>"
// for a code the HTTP standard does not name.
std::string http_status_text(long status);

}  // namespace murvel
