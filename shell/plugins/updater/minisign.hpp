#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shell/result.hpp"

// minisign's public-key and signature files, and the check of a signature against a key.
// Both files travel base64-encoded as a whole: the public key in the configuration, the
// signature in the release manifest.
namespace shell::updater::minisign {

using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
  KeyId key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  // "ED": the signature covers the BLAKE2b-512 digest of the file; legacy "Ed": the file.
  bool prehashed = false;
  KeyId key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;  // without its "trusted comment: " label
  // Covers `signature` followed by `trusted_comment`.
  std::array<std::uint8_t, 64> global_signature{};
};

// The failure says which part of the file is wrong, never echoing the text itself.
Result<PublicKey> parse_public_key(std::string_view encoded_file);
Result<Signature> parse_signature(std::string_view encoded_file);

// Succeeds only when the signature is by this key, matches `data` and its trusted comment
// is intact. Thread-safe.
Result<void> verify(const PublicKey& key, const Signature& signature,
                    std::span<const std::uint8_t> data);

// As minisign prints key IDs: the little-endian number in upper-case hex.
std::string key_id_text(const KeyId& id);

}  // namespace shell::updater::minisign
