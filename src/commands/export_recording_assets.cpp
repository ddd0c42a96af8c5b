/*
 * Builds a zip archive of base64 entries in a temporary file beside the target, and that file
 * replaces the target only after the archive is closed and committed. The target is either the
 * caller's path, checked against the rules, or a Desktop path built from the sanitised archive
 * name. Each entry is checked as strict base64 before its zip entry is started, then decoded in
 * pieces straight into the writer. Any failure returns before commit, so the target is not
 * replaced.
 */
#include "commands/export_recording_assets.hpp"

#include <ctime>

#include "commands/file_names.hpp"
#include "commands/replacing_file.hpp"
#include "commands/strict_base64.hpp"
#include "commands/zip_writer.hpp"

namespace murvel {

namespace {

constexpr std::size_t kDecodeChunkBytes = 256 * 1024;

shell::Result<std::filesystem::path> target_of(const ExportRequest& request,
                                               const OutputPathRules& rules) {
  if (request.output_path) return validate_output_path(*request.output_path, rules);
  return desktop_output_path(zip_archive_name(request.zip_name), rules.folders);
}

shell::Result<void> add_entry(ZipWriter& zip, const ExportFile& entry) {
  // The whole text is checked before start_entry, so a bad entry is refused before any part of it
  // is begun in the archive.
  if (auto valid = check_strict_base64(entry.data); !valid)
    return shell::make_error("Could not decode " + entry.filename + ": " + valid.error());
  if (auto started = zip.start_entry(zip_entry_name(entry.filename), std::time(nullptr)); !started)
    return shell::make_error("Failed to add file to zip: " + started.error());
  // Each decoded piece goes straight to zip.write, and the callback returns that write's result.
  auto written =
      decode_base64_chunks(entry.data, kDecodeChunkBytes,
                           [&](std::span<const std::uint8_t> bytes) { return zip.write(bytes); });
  if (!written) return shell::make_error("Failed to write file to zip: " + written.error());
  if (auto finished = zip.finish_entry(); !finished)
    return shell::make_error("Failed to write file to zip: " + finished.error());
  return {};
}

}  // namespace

shell::Result<std::string> export_recording_assets(const ExportRequest& request,
                                                   const OutputPathRules& rules) {
  auto target = target_of(request, rules);
  if (!target) return shell::make_error(target.error());

  auto file = ReplacingFile::create(*target);
  if (!file) return shell::make_error("Failed to create zip file: " + file.error());
  auto zip = ZipWriter::open(*file);
  if (!zip) return shell::make_error("Failed to create zip file: " + zip.error());
  for (const auto& entry : request.entries) {
    if (auto added = add_entry(*zip, entry); !added) return shell::make_error(added.error());
  }
  // Closing finishes the archive before commit moves it over the target; committing first would
  // put an unfinished archive in place.
  if (auto closed = zip->close(); !closed)
    return shell::make_error("Failed to finalize zip archive: " + closed.error());
  if (auto committed = file->commit(); !committed)
    return shell::make_error("Failed to finalize zip archive: " + committed.error());
  return path_text(*target);
}

}  // namespace murvel
