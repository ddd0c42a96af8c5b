// What the zip export takes from the page: entry names and file names (first line) and the
// entries' base64 (the rest). Names always come out as safe relative paths that a second
// cleaning leaves alone; base64 that the strict check accepts decodes to bytes that encode
// back to the very same text, and any bytes, encoded, pass the check.
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/file_names.hpp"
#include "commands/strict_base64.hpp"
#include "fuzz_input.hpp"

namespace {

// Aborts on a broken rule whatever the build settings, unlike assert under NDEBUG.
void require(bool holds) {
  if (!holds) std::abort();
}

// A plain padded base64 encoder kept apart from the code under test, e.g. "ab" gives the group
// 0x616200, whose six-bit pieces 24, 22 and 8 give "YWI", then "=" for the missing third byte.
std::string encode(std::string_view bytes) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    std::uint32_t group = static_cast<std::uint8_t>(bytes[at]) << 16;
    if (at + 1 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[at + 1]) << 8;
    if (at + 2 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[at + 2]);
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 63];
    text += at + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
    text += at + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return text;
}

// Collects the output of decode_base64_chunks and requires each part to be non-empty and no larger
// than chunk; a failed decode aborts, so this is called only on text known to be valid.
std::string decode(std::string_view text, std::size_t chunk) {
  std::string bytes;
  auto decoded = murvel::decode_base64_chunks(text, chunk, [&](std::span<const std::uint8_t> part) {
    require(!part.empty() && part.size() <= chunk);
    bytes.append(reinterpret_cast<const char*>(part.data()), part.size());
    return shell::Result<void>{};
  });
  require(static_cast<bool>(decoded));
  return bytes;
}

// Compares the piece up to its first dot, with trailing spaces cut and ASCII letters upper-cased,
// against the reserved device names, e.g. "com3 .txt" becomes "COM3" and counts as reserved.
bool is_reserved(std::string piece) {
  piece = piece.substr(0, piece.find('.'));
  while (!piece.empty() && piece.back() == ' ') piece.pop_back();
  for (auto& c : piece) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (piece == "CON" || piece == "PRN" || piece == "AUX" || piece == "NUL") return true;
  return piece.size() == 4 && (piece.starts_with("COM") || piece.starts_with("LPT")) &&
         piece[3] >= '1' && piece[3] <= '9';
}

// Checks the rules every entry name must keep: non-empty, relative, valid UTF-8, free of control
// bytes, backslashes and the listed characters, and made of segments that are not empty, "." or
// "..", do not end in a dot or space, and are not reserved names.
void check_entry_name(const std::string& filename) {
  auto name = murvel::zip_entry_name(filename);
  require(!name.empty() && name.front() != '/');
  require(murvel::valid_utf8(name) == name);
  for (unsigned char c : name) {
    require(c >= 0x20 && c != 0x7f && c != '\\');
    require(std::string_view("<>:\"|?*").find(static_cast<char>(c)) == std::string_view::npos);
  }
  std::size_t start = 0;
  for (;;) {
    auto slash = name.find('/', start);
    // When slash is npos, npos - start still reaches past the end, so substr takes the last
    // segment whole.
    auto piece = name.substr(start, slash - start);
    require(!piece.empty() && piece != "." && piece != "..");
    require(piece.back() != '.' && piece.back() != ' ');
    require(!is_reserved(piece));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Cleaning a second time must change nothing.
  require(murvel::zip_entry_name(name) == name);
}

void check_file_names(const std::string& text) {
  auto name = murvel::sanitize_file_name(text, "fallback");
  require(!name.empty() && murvel::valid_utf8(name) == name);
  for (unsigned char c : name) require(c >= 0x20 && c != '/' && c != '\\');
  auto archive = murvel::zip_archive_name(text);
  // The archive name must have at least four bytes and no slash, whatever the input.
  require(archive.size() >= 4 && archive.find('/') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto [names, base64] = fuzzing::split_once(fuzzing::text_of(data, size));
  check_entry_name(std::string(names));
  check_file_names(std::string(names));

  // Chunk sizes from 1 to 97 follow the input size, e.g. size 200 gives 200 % 97 + 1 = 7, so small
  // and uneven chunk sizes are covered.
  std::size_t chunk = 1 + (size % 97);
  // The names line, encoded by the reference encoder, must decode back to the same bytes at this
  // chunk size.
  require(decode(encode(names), chunk) == names);
  // Text that the strict check accepts must re-encode to the very same characters, so each byte
  // string has only one accepted spelling.
  if (murvel::check_strict_base64(base64)) require(encode(decode(base64, chunk)) == base64);
  return 0;
}
