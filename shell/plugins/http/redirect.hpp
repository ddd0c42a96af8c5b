#pragma once

#include <string>
#include <string_view>

#include "fetch_request.hpp"

namespace shell::http {

// 301, 302, 303, 307 and 308: the statuses whose Location is followed.
bool is_redirect_status(long status);

// The absolute URL a Location value points to, resolved against the request's URL.
Result<std::string> resolve_location(const acl::Url& base, std::string_view location);

// The request that follows a redirect to an admitted target, by the browsers' rules: a 303
// turns anything but GET and HEAD into a GET, a 301 or 302 turns a POST into a GET, and a
// request that becomes a GET drops its body and the fields that described it. Credentials
// stay with the origin they were meant for.
FetchRequest follow_redirect(FetchRequest previous, long status, acl::Url target);

}  // namespace shell::http
