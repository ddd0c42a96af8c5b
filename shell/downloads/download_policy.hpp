#pragma once

#include <functional>
#include <string_view>

namespace shell::downloads {

// Whether a URL belongs to the app's own pages (the asset scheme, the dev server in debug).
using IsAppUrl = std::function<bool(std::string_view)>;

// Only files the app's own pages made themselves are saved: blob: URLs of our origin and
// data: URLs, each started by a page of our origin. Links to anything else never download.
bool is_accepted_download(std::string_view download_uri, std::string_view page_uri,
                          const IsAppUrl& is_app_url);

}  // namespace shell::downloads
