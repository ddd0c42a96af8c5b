/*
 * Turns a suggested name into one file-name component and reserves a numbered final name together
 * with its ".part" sibling, each free both on disk and among this folder's running downloads. Once
 * the download ends, complete renames the part file into place without replacing anything, falling
 * back to the next free number; abandon instead releases the names and deletes the part file.
 * reserve must come first, and complete or abandon releases its names.
 */
#include "download_folder.hpp"

#include <system_error>

#include "../rename_no_replace.hpp"

namespace shell::downloads {
namespace fs = std::filesystem;
namespace {

// A cleaned name of 200 bytes plus " (9999)" and ".part" stays at 212 bytes.
constexpr std::size_t kMaxNameBytes = 200;
constexpr int kMaxAttempts = 10'000;
constexpr std::string_view kUnfinishedSuffix = ".part";

bool is_forbidden(unsigned char c) {
  return c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
         c == '"' || c == '<' || c == '>' || c == '|';
}

// Cuts at a character boundary: never inside a UTF-8 sequence.
std::string cut_utf8(std::string text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t end = max_bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

std::pair<std::string, std::string> split_extension(std::string_view name) {
  auto dot = name.rfind('.');
  // A dot at position 0 starts no extension: the whole name is the stem.
  if (dot == std::string_view::npos || dot == 0) return {std::string(name), ""};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

}  // namespace

std::string clean_file_name(std::string_view suggested) {
  auto slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos) suggested = suggested.substr(slash + 1);
  std::string name;
  for (char c : suggested) name += is_forbidden(static_cast<unsigned char>(c)) ? '_' : c;
  auto first = name.find_first_not_of(". ");
  // A name of only dots and spaces becomes empty here and ends up as "download".
  name = first == std::string::npos ? "" : name.substr(first);
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  if (name.size() > kMaxNameBytes) {
    auto [stem, extension] = split_extension(name);
    // An extension over 16 bytes is dropped with the rest of the overflow; otherwise a 300-byte
    // stem with ".png" becomes 196 bytes plus ".png", exactly 200.
    if (extension.size() > 16) extension.clear();
    name = cut_utf8(stem, kMaxNameBytes - extension.size()) + extension;
  }
  return name.empty() ? "download" : name;
}

std::string numbered_name(std::string_view name, int attempt) {
  if (attempt == 0) return std::string(name);
  auto [stem, extension] = split_extension(name);
  // Only the last dot splits, so "photo.tar.gz" at attempt 2 gives "photo.tar (2).gz".
  return stem + " (" + std::to_string(attempt) + ")" + extension;
}

bool DownloadFolder::taken(const fs::path& path) const {
  std::error_code error;
  // A dangling symbolic link still takes the name (writing through it would land elsewhere),
  // and so does a path that cannot be examined.
  return reserved_.contains(path) ||
         fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

Result<Reservation> DownloadFolder::reserve(std::string_view suggested_name) {
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) return Error{"Unable to prepare the downloads folder: " + error.message()};
  auto name = clean_file_name(suggested_name);
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    auto final_path = folder_ / numbered_name(name, attempt);
    auto part = fs::path(final_path.string() + std::string(kUnfinishedSuffix));
    // A candidate is skipped when either the final name or its part file is taken, so writing the
    // part never overwrites a file.
    if (taken(final_path) || taken(part)) continue;
    reserved_.insert(final_path);
    reserved_.insert(part);
    return Reservation{name, part, final_path};
  }
  return Error{"No free file name for the download " + name};
}

Result<fs::path> DownloadFolder::complete(const Reservation& reservation) {
  reserved_.erase(reservation.part);
  reserved_.erase(reservation.final_path);
  const auto& name = reservation.name;
  auto renamed = rename_no_replace(reservation.part, reservation.final_path);
  if (renamed == RenameOutcome::renamed) return reservation.final_path;
  // Another program took the reserved name meanwhile: the next free one instead.
  for (int attempt = 0; attempt < kMaxAttempts && renamed != RenameOutcome::failed; ++attempt) {
    auto target = folder_ / numbered_name(name, attempt);
    if (taken(target)) continue;
    renamed = rename_no_replace(reservation.part, target);
    if (renamed == RenameOutcome::renamed) return target;
  }
  std::error_code ignored;
  // With no name available the part file is deleted, so a failed save leaves nothing in the
  // folder.
  fs::remove(reservation.part, ignored);
  return Error{"Unable to save the download " + name};
}

void DownloadFolder::abandon(const Reservation& reservation, bool part_created) {
  reserved_.erase(reservation.part);
  reserved_.erase(reservation.final_path);
  // Without a created part file only the reserved names are released; nothing on disk is touched.
  if (!part_created) return;
  std::error_code ignored;
  fs::remove(reservation.part, ignored);
}

}  // namespace shell::downloads
