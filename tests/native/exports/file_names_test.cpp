/*
 * Table-driven unit tests for the name and base64 helpers used by the exports: sanitize_file_name,
 * zip_archive_name, zip_entry_name (read from a shared JSON table of cases), check_strict_base64
 * and decode_base64_chunks. Each row pairs an input with the exact output or error text expected.
 */
#include "commands/file_names.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "commands/strict_base64.hpp"

namespace {

TEST(FileNamesTest, SanitizeFileNameKeepsOneSafeName) {
  // Slashes and backslashes become '-', a tab becomes a space, and the ends are trimmed. Going by
  // the rows, each run of spaces loses one: "  two    four  " keeps two of its four inner spaces,
  // and "a  b   c" gives "a b  c". Names that end up empty take the fallback, while ':' and '?'
  // are kept.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Q3/Q4 plan\\notes", "Q3-Q4 plan-notes"},
      {"a\tb", "a b"},
      {"  two    four  ", "two  four"},
      {"a  b   c", "a b  c"},
      {"\x01\x02\x1f", "fallback.m4a"},
      {"   ", "fallback.m4a"},
      {"", "fallback.m4a"},
      {"time: now?.m4a", "time: now?.m4a"},
      {"\xc2\x85\xc2\xa0m\xc3\xa4rz\xe3\x80\x80", "m\xc3\xa4rz"},
      {"a\xc2\x9b"
       "b",
       "a b"},
      {"a\xe2\x80\x83\xe2\x80\x83"
       "b",
       "a\xe2\x80\x83\xe2\x80\x83"
       "b"},
      {"bad\xff"
       "byte",
       "bad\xef\xbf\xbd"
       "byte"},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(murvel::sanitize_file_name(name, "fallback.m4a"), expected) << name;
}

TEST(FileNamesTest, ZipNameEndsInZipOnce) {
  // The ".zip" check ignores case, so "notes.ZIP" is unchanged. "zip" alone has no dot and gains
  // ".zip", and a blank name becomes "recording-export.zip".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"notes.ZIP", "notes.ZIP"}, {"notes", "notes.zip"}, {"   ", "recording-export.zip"},
      {"a/b.zip", "a-b.zip"},     {"zip", "zip.zip"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(murvel::zip_archive_name(name), expected);
}

TEST(FileNamesTest, EntryNamesFollowTheSharedTable) {
  std::ifstream file(MURVEL_FIXTURES_DIR "/zip-entry-names.json");
  auto table = nlohmann::json::parse(file);
  // Requiring more than ten rows keeps an empty or truncated table from passing with no checks at
  // all.
  ASSERT_GT(table["cases"].size(), 10u);
  for (const auto& row : table["cases"]) {
    EXPECT_EQ(murvel::zip_entry_name(row["name"]), row["stored"].get<std::string>()) << row["name"];
  }
}

TEST(FileNamesTest, Base64MustBeCanonical) {
  // Canonical form means length a multiple of four with padding only at the end, no whitespace or
  // '-', and zero unused bits in the last symbol. So "Zg==" passes but "Zh==" fails. Errors give
  // the rejected character's code and its offset: "Zm 8=" fails at offset 2.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"Zm8=", ""},
      {"Zm9vYg==", ""},
      {"Zm9=", "Invalid last symbol 57, offset 2."},
      {"Zg==", ""},
      {"Zh==", "Invalid last symbol 104, offset 1."},
      {"Zm9v\nYmFy", "Invalid symbol 10, offset 4."},
      {"Zm9vYg", "Invalid padding"},
      {"Zm8", "Invalid padding"},
      {"Zg===", "Invalid padding"},
      {"Zg==Zg==", "Invalid padding"},
      {"Zm9-", "Invalid symbol 45, offset 3."},
      {"Zm 8=", "Invalid symbol 32, offset 2."},
  };
  for (const auto& [text, expected] : cases) {
    auto checked = murvel::check_strict_base64(text);
    EXPECT_EQ(checked ? "" : checked.error(), expected) << text;
  }
}

TEST(FileNamesTest, Base64DecodesInPiecesThatJoinToTheWhole) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>(i * 7));
  // "Zm9vYmFy" and friends are small; this covers every tail length across piece borders.
  for (std::size_t length : {0u, 1u, 2u, 3u, 4u, 5u, 299u, 300u, 301u, 1000u}) {
    auto part = bytes.substr(0, length);
    std::string text;
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The text is encoded by hand so that the input does not depend on the encoder or decoder
    // under test.
    for (std::size_t at = 0; at < part.size(); at += 3) {
      std::uint32_t bits = static_cast<std::uint8_t>(part[at]) << 16;
      if (at + 1 < part.size()) bits |= static_cast<std::uint8_t>(part[at + 1]) << 8;
      if (at + 2 < part.size()) bits |= static_cast<std::uint8_t>(part[at + 2]);
      text += alphabet[(bits >> 18) & 63];
      text += alphabet[(bits >> 12) & 63];
      text += at + 1 < part.size() ? alphabet[(bits >> 6) & 63] : '=';
      text += at + 2 < part.size() ? alphabet[bits & 63] : '=';
    }
    ASSERT_TRUE(murvel::check_strict_base64(text)) << length;
    std::string decoded;
    int pieces = 0;
    auto done = murvel::decode_base64_chunks(text, 100, [&](std::span<const std::uint8_t> piece) {
      EXPECT_LE(piece.size(), 102u);
      decoded.append(piece.begin(), piece.end());
      ++pieces;
      return shell::Result<void>();
    });
    ASSERT_TRUE(done);
    EXPECT_EQ(decoded, part) << length;
    // (length + 98) / 99 is length divided by 99, rounded up, so full pieces hold 99 bytes. For
    // example, 1000 bytes give 11 pieces and 0 bytes give none.
    EXPECT_EQ(pieces, static_cast<int>((length + 98) / 99)) << length;
  }
}

}  // namespace
