/*
 * Turns a response body into valid UTF-8. charset_of reads the charset from the Content-Type. Four
 * Latin-1-style names go through from_latin1, which maps each byte to one code point. Every other
 * name goes through from_utf8, which keeps well-formed sequences and replaces the rest with
 * U+FFFD. Both write through append_code_point.
 */
#include "response_text.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace murvel {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The header is lower-cased so "Charset=" matches too. The value runs to the next ';' with quotes
// and blanks dropped, so 'text/html; charset="ISO-8859-1"' gives iso-8859-1. No charset at all
// gives utf-8.
std::string charset_of(std::string_view content_type) {
  auto type = lower(content_type);
  auto at = type.find("charset=");
  if (at == std::string::npos) return "utf-8";
  auto value = type.substr(at + 8);
  value = value.substr(0, value.find(';'));
  value.erase(std::remove_if(value.begin(), value.end(),
                             [](char c) { return c == '"' || c == '\'' || c == ' '; }),
              value.end());
  return value;
}

// Encodes one code point in one to four bytes, for example 0xE9 as C3 A9 and 0xFFFD as EF BF BD;
// the callers here pass nothing above 0xFFFD.
void append_code_point(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

constexpr std::uint32_t kReplacement = 0xFFFD;

std::string from_latin1(std::string_view body) {
  std::string out;
  for (unsigned char c : body) append_code_point(out, c);
  return out;
}

// Well-formed sequences are kept; each maximal ill-formed part becomes one U+FFFD.
std::string from_utf8(std::string_view body) {
  std::string out;
  std::size_t i = 0;
  while (i < body.size()) {
    auto lead = static_cast<unsigned char>(body[i]);
    // A stray continuation byte 80 to BF, C0, C1 and F5 to FF can never start a well-formed
    // sequence, so they get length 0 and one U+FFFD each.
    int length = lead < 0x80                    ? 1
                 : lead >= 0xC2 && lead <= 0xDF ? 2
                 : lead >= 0xE0 && lead <= 0xEF ? 3
                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                : 0;
    if (length == 0) {
      append_code_point(out, kReplacement);
      ++i;
      continue;
    }
    // Keeps only the lead byte's payload bits: mask 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    std::uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    int taken = 1;
    // Stops at the body's end or at the first byte not of the form 10xxxxxx, leaving taken as the
    // bytes consumed.
    for (; taken < length && i + taken < body.size(); ++taken) {
      auto next = static_cast<unsigned char>(body[i + taken]);
      if ((next & 0xC0) != 0x80) break;
      code = (code << 6) | (next & 0x3F);
    }
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    bool invalid = code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF);
    // E2 82 followed by 'A' gives taken 2, so one U+FFFD covers both bytes and 'A' is read on its
    // own. E0 80 80 decodes to 0, which is overlong. ED A0 80 decodes to 0xD800, which is a
    // surrogate.
    if (taken < length || overlong || invalid) {
      append_code_point(out, kReplacement);
      i += static_cast<std::size_t>(std::max(1, taken));
      continue;
    }
    // The valid bytes are copied as they are, not re-encoded.
    out.append(body.substr(i, static_cast<std::size_t>(length)));
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace

// Any charset name outside these four, known or not, is read as UTF-8.
std::string decode_response_text(std::string_view body, std::string_view content_type) {
  auto charset = charset_of(content_type);
  if (charset == "iso-8859-1" || charset == "latin1" || charset == "windows-1252" ||
      charset == "us-ascii")
    return from_latin1(body);
  return from_utf8(body);
}

}  // namespace murvel
