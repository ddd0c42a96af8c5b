/*
 * Checks base64 text against its canonical form and decodes it in bounded pieces. Both use one
 * 256-entry lookup built at compile time from the standard alphabet. decode_base64_chunks relies
 * on check_strict_base64 having passed: it reads four symbols per step and treats '=' as the end
 * of a quad.
 */
#include "commands/strict_base64.hpp"

#include <array>
#include <string>
#include <vector>

namespace murvel {

namespace {

constexpr std::uint8_t kNotInAlphabet = 0xFF;

// Every byte maps to kNotInAlphabet except the 64 alphabet symbols, which map to their index, so
// 'A' gives 0 and '/' gives 63.
constexpr std::array<std::uint8_t, 256> make_table() {
  std::array<std::uint8_t, 256> table{};
  for (auto& value : table) value = kNotInAlphabet;
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i)
    table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
  return table;
}

constexpr auto kTable = make_table();

std::uint8_t value_of(char c) {
  return kTable[static_cast<unsigned char>(c)];
}

}  // namespace

shell::Result<void> check_strict_base64(std::string_view text) {
  std::size_t padding = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    char c = text[at];
    if (c == '=') {
      ++padding;
      continue;
    }
    // A symbol after any '=' fails, so padding may only close the text.
    if (padding > 0) return shell::make_error("Invalid padding");
    if (value_of(c) == kNotInAlphabet)
      return shell::make_error("Invalid symbol " + std::to_string(static_cast<unsigned char>(c)) +
                               ", offset " + std::to_string(at) + ".");
  }
  if (text.size() % 4 != 0 || padding > 2) return shell::make_error("Invalid padding");
  // The bits past the last whole byte must be zero, or two texts would decode alike.
  if (padding > 0) {
    // For "QR==", 'R' is 17: with two '=' only its top two bits belong to the byte, mask 0x0F
    // leaves 1, so it fails; "QQ==" passes.
    std::size_t last = text.size() - padding - 1;
    std::uint8_t unused_mask = padding == 1 ? 0x03 : 0x0F;
    if (value_of(text[last]) & unused_mask)
      return shell::make_error("Invalid last symbol " +
                               std::to_string(static_cast<unsigned char>(text[last])) +
                               ", offset " + std::to_string(last) + ".");
  }
  return {};
}

shell::Result<void> decode_base64_chunks(
    std::string_view text, std::size_t chunk_bytes,
    const std::function<shell::Result<void>(std::span<const std::uint8_t>)>& sink) {
  // The size rounds down to whole quads of three bytes, at least one: chunk_bytes 10 gives 9-byte
  // pieces, 0 or 2 gives 3-byte pieces.
  const std::size_t quads_per_chunk = std::max<std::size_t>(1, chunk_bytes / 3);
  std::vector<std::uint8_t> chunk;
  chunk.reserve(quads_per_chunk * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    std::uint32_t bits = 0;
    int symbols = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text[at + i];
      if (c == '=') break;
      bits |= static_cast<std::uint32_t>(value_of(c)) << (18 - 6 * i);
      ++symbols;
    }
    // Two symbols yield one byte, three yield two, four yield three.
    chunk.push_back(static_cast<std::uint8_t>(bits >> 16));
    if (symbols > 2) chunk.push_back(static_cast<std::uint8_t>(bits >> 8));
    if (symbols > 3) chunk.push_back(static_cast<std::uint8_t>(bits));
    if (chunk.size() >= quads_per_chunk * 3) {
      if (auto sent = sink(chunk); !sent) return sent;
      chunk.clear();
    }
  }
  // Flushes the final partial piece; empty text never calls sink.
  if (!chunk.empty()) return sink(chunk);
  return {};
}

}  // namespace murvel
