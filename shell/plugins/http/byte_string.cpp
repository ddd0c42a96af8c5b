/*
 * Converts between raw header bytes and UTF-8 text in which each byte stands for the code point of
 * the same value, so bytes 0x80-0xff take two UTF-8 bytes each.
 */
#include "byte_string.hpp"

namespace shell::http {

std::string bytes_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      // Byte 0xe9 becomes 0xc3 0xa9: 0xe9 >> 6 is 3, and 0xe9 & 0x3f is 0x29.
      out += static_cast<char>(0xc0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3f));
    }
  }
  return out;
}

std::optional<std::string> utf8_to_bytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += text[i];
      continue;
    }
    // Code points 0x80-0xff are the two-byte sequences led by 0xc2 or 0xc3.
    if ((lead != 0xc2 && lead != 0xc3) || i + 1 == text.size()) return std::nullopt;
    auto next = static_cast<unsigned char>(text[++i]);
    if ((next & 0xc0) != 0x80) return std::nullopt;
    // The lead's low two bits are the byte's top two: 0xc3 0xa9 gives (3 << 6) | 0x29 = 0xe9.
    out += static_cast<char>(((lead & 0x03) << 6) | (next & 0x3f));
  }
  return out;
}

}  // namespace shell::http
