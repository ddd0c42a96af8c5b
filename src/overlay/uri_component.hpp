#pragma once

#include <string>
#include <string_view>

namespace murvel::overlay {

// Percent-encodes every byte of `value` except the unreserved characters of RFC 3986
// (A-Z a-z 0-9 - . _ ~), with upper-case hexadecimal digits; a blank becomes "%20".
std::string encode_uri_component(std::string_view value);

}  // namespace murvel::overlay
