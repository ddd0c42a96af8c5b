/*
 * Turns caller-given names into file and archive-entry names. Text is decoded from UTF-8 into code
 * points, with each bad byte becoming U+FFFD, cleaned point by point, then encoded back.
 * sanitize_file_name makes one flat name, and zip_archive_name adds ".zip" to it. zip_entry_name
 * splits on either slash, cleans each piece against Windows' rules and rejoins the pieces with
 * "/". valid_utf8 is only the decode and encode round trip.
 */
#include "commands/file_names.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace murvel {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Invalid sequences decode as U+FFFD, one per offending byte.
std::u32string decode_utf8(std::string_view text) {
  // Holds the smallest code point each sequence length may carry; a smaller result is an overlong
  // form. For example, C0 80 decodes to 0, which is under 0x80, so it becomes U+FFFD, and the
  // stray 80 after it becomes a second one.
  static constexpr std::array<char32_t, 4> kMinimum = {0, 0x80, 0x800, 0x10000};
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++at;
      continue;
    }
    std::size_t extra = (lead >> 5) == 0x6    ? 1
                        : (lead >> 4) == 0xE  ? 2
                        : (lead >> 3) == 0x1E ? 3
                                              : 0;
    // extra is 0 for a stray continuation byte or a lead from F8 to FF, and these fail here. at +
    // extra < size requires every continuation byte to be present.
    bool valid = extra > 0 && at + extra < text.size();
    // 0x3F >> extra keeps the lead byte's payload bits: 5 bits for a two-byte sequence, 4 for
    // three bytes, 3 for four.
    char32_t code = lead & (0x3F >> extra);
    for (std::size_t i = 1; valid && i <= extra; ++i) {
      auto next = static_cast<unsigned char>(text[at + i]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values above 0x10FFFF are rejected. Only the lead byte is
    // replaced, and decoding resumes at the next byte, so valid characters after it survive.
    if (!valid || code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++at;
      continue;
    }
    out.push_back(code);
    at += extra + 1;
  }
  return out;
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t code : text) {
    // Expects code points up to 0x10FFFF, which is what decode_utf8 produces.
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

bool is_control(char32_t code) {
  // Matches the C0 controls, DEL and the C1 controls.
  return code <= 0x1F || (code >= 0x7F && code <= 0x9F);
}

// The Unicode White_Space property.
bool is_white_space(char32_t code) {
  return (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0xA0 ||
         code == 0x1680 || (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 ||
         code == 0x202F || code == 0x205F || code == 0x3000;
}

std::u32string trim_white_space(std::u32string text) {
  auto first = std::find_if_not(text.begin(), text.end(), is_white_space);
  auto last = std::find_if_not(text.rbegin(), text.rend(), is_white_space).base();
  return first < last ? std::u32string(first, last) : std::u32string();
}

// Full lower-casing is only needed to recognise ".zip"; ASCII letters are the only ones
// that can lower-case into it.
bool ends_with_zip(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return tail == ".zip";
}

bool is_reserved_windows_name(std::u32string piece) {
  // Windows reserves device names even when they have an extension. So only the part before the
  // first dot is checked, with trailing blanks dropped: "con .txt" gives "CON", which matches.
  auto dot = piece.find(U'.');
  if (dot != std::u32string::npos) piece.resize(dot);
  while (!piece.empty() && piece.back() == U' ') piece.pop_back();
  std::string upper;
  for (char32_t code : piece) {
    // A non-ASCII character means the piece can be no device name.
    if (code > 0x7F) return false;
    upper.push_back(static_cast<char>(code >= 'a' && code <= 'z' ? code - 32 : code));
  }
  static const std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(kDevices.begin(), kDevices.end(), upper) != kDevices.end()) return true;
  // Matches COM1 to COM9 and LPT1 to LPT9; "COM0" and "COM10" do not match.
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

// One piece of an entry's path as Windows can create it; empty when nothing is left.
std::u32string clean_entry_piece(const std::u32string& piece) {
  std::u32string kept;
  for (char32_t code : piece) {
    if (is_control(code)) continue;
    // Characters Windows forbids in names become "_".
    kept.push_back(std::u32string_view(U"<>:\"|?*").find(code) != std::u32string_view::npos ? U'_'
                                                                                            : code);
  }
  kept = trim_white_space(std::move(kept));
  // "." and ".." are dropped, so no entry can climb out of the folder it is extracted into.
  if (kept == U"." || kept == U"..") return {};
  // Windows drops trailing dots and blanks itself, so "a." would land on "a".
  while (!kept.empty() && (kept.back() == U'.' || is_white_space(kept.back()))) kept.pop_back();
  // Prefixing "_" turns a device name into an ordinary one: "NUL" becomes "_NUL".
  if (!kept.empty() && is_reserved_windows_name(kept)) kept.insert(kept.begin(), U'_');
  return kept;
}

}  // namespace

std::string sanitize_file_name(const std::string& name, const std::string& default_name) {
  std::u32string mapped;
  for (char32_t code : decode_utf8(name)) {
    // Both separators become "-", so the result stays a single path component.
    if (code == U'/' || code == U'\\')
      mapped.push_back(U'-');
    else if (is_control(code))
      mapped.push_back(U' ');
    else
      mapped.push_back(code);
  }
  mapped = trim_white_space(std::move(mapped));
  // Each pair of adjacent blanks loses one: three blanks become two, and four blanks also become
  // two.
  std::u32string halved;
  for (std::size_t at = 0; at < mapped.size(); ++at) {
    halved.push_back(mapped[at]);
    if (mapped[at] == U' ' && at + 1 < mapped.size() && mapped[at + 1] == U' ') ++at;
  }
  if (halved.empty()) return default_name;
  return encode_utf8(halved);
}

std::string zip_archive_name(const std::string& zip_name) {
  auto name = sanitize_file_name(zip_name, "recording-export");
  return ends_with_zip(name) ? name : name + ".zip";
}

std::string zip_entry_name(const std::string& filename) {
  auto text = decode_utf8(filename);
  std::replace(text.begin(), text.end(), U'\\', U'/');
  // Backslashes are already turned into "/", so "\\server\x", "/etc" and "C:x" all fall back here.
  if ((!text.empty() && text[0] == U'/') || (text.size() >= 2 && text[1] == U':'))
    return "attachment.pdf";
  std::vector<std::u32string> pieces;
  std::size_t start = 0;
  for (;;) {
    auto slash = text.find(U'/', start);
    // When no slash is left, slash - start wraps around and substr takes the rest of the text.
    auto piece = clean_entry_piece(text.substr(start, slash - start));
    if (!piece.empty()) pieces.push_back(std::move(piece));
    if (slash == std::u32string::npos) break;
    start = slash + 1;
  }
  // A name such as "../.." leaves no pieces.
  if (pieces.empty()) return "attachment.pdf";
  std::u32string joined;
  for (const auto& piece : pieces) {
    if (!joined.empty()) joined.push_back(U'/');
    joined += piece;
  }
  return encode_utf8(joined);
}

std::string valid_utf8(const std::string& text) {
  return encode_utf8(decode_utf8(text));
}

}  // namespace murvel
