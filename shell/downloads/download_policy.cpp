#include "download_policy.hpp"

namespace shell::downloads {
namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool is_accepted_download(std::string_view download_uri, std::string_view page_uri,
                          const IsAppUrl& is_app_url) {
  if (page_uri.empty() || !is_app_url(page_uri)) return false;
  if (starts_with(download_uri, "data:")) return true;
  // A blob URL names the origin that made it: "blob:app://localhost/<uuid>".
  constexpr std::string_view blob = "blob:";
  if (!starts_with(download_uri, blob)) return false;
  return is_app_url(download_uri.substr(blob.size()));
}

}  // namespace shell::downloads
