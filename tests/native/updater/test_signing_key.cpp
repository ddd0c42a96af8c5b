/*
 * Makes minisign-format public keys and signatures from a fresh libsodium Ed25519 key pair, so
 * tests can sign any data without files. A key line is "Ed", the 8-byte key id and the 32-byte
 * key. A signature line is "E" plus 'D' for a BLAKE2b hash of the data or 'd' for the raw data,
 * then the key id and the 64-byte signature. The global signature covers that signature followed
 * by the trusted comment. Each line is base64-encoded, and then the whole file text is
 * base64-encoded again.
 */
#include "test_signing_key.hpp"

#include <sodium.h>

#include <stdexcept>
#include <vector>

#include "shell/base64.hpp"

namespace updater_test {

namespace {

std::string encode(std::span<const std::uint8_t> bytes) {
  return shell::base64_encode(bytes);
}

}  // namespace

TestSigningKey::TestSigningKey() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
  // The key id is random and unrelated to the key pair, which lets the second constructor give
  // another key the same id.
  randombytes_buf(key_id_.data(), key_id_.size());
  crypto_sign_keypair(public_key_.data(), secret_key_.data());
}

// Delegating makes a new pair; only the id is replaced afterwards.
TestSigningKey::TestSigningKey(const std::array<std::uint8_t, 8>& key_id) : TestSigningKey() {
  key_id_ = key_id;
}

std::string TestSigningKey::public_key_config() const {
  std::vector<std::uint8_t> line{'E', 'd'};
  line.insert(line.end(), key_id_.begin(), key_id_.end());
  line.insert(line.end(), public_key_.begin(), public_key_.end());
  return base64_text("untrusted comment: minisign public key\n" + encode(line) + "\n");
}

TestSigningKey::SignatureLines TestSigningKey::sign_lines(std::span<const std::uint8_t> data,
                                                          bool prehashed,
                                                          std::string trusted_comment) const {
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  if (prehashed) {
    crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
    // `data` now views the 64-byte digest, which lives until the function returns.
    data = digest;
  }
  std::array<std::uint8_t, crypto_sign_BYTES> signature{};
  crypto_sign_detached(signature.data(), nullptr, data.data(), data.size(), secret_key_.data());

  std::vector<std::uint8_t> line{'E', static_cast<std::uint8_t>(prehashed ? 'D' : 'd')};
  line.insert(line.end(), key_id_.begin(), key_id_.end());
  line.insert(line.end(), signature.begin(), signature.end());

  // The global message is the raw signature bytes followed by the comment, so changing either one
  // breaks it.
  std::vector<std::uint8_t> global_message(signature.begin(), signature.end());
  global_message.insert(global_message.end(), trusted_comment.begin(), trusted_comment.end());
  std::array<std::uint8_t, crypto_sign_BYTES> global{};
  crypto_sign_detached(global.data(), nullptr, global_message.data(), global_message.size(),
                       secret_key_.data());

  return {"untrusted comment: signature from minisign secret key", encode(line),
          "trusted comment: " + trusted_comment, encode(global)};
}

std::string TestSigningKey::SignatureLines::encoded() const {
  return base64_text(untrusted + "\n" + signature + "\n" + trusted + "\n" + global + "\n");
}

std::string base64_text(std::string_view text) {
  return encode(bytes_of(text));
}

// The span borrows the text's storage; it must not outlive it, and a temporary string dies at the
// end of the full expression.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace updater_test
