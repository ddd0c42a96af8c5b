#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace updater_test {

// A minisign key pair made for one test, so no secret key is ever stored.
class TestSigningKey {
 public:
  TestSigningKey();  // a fresh key with a random key ID
  explicit TestSigningKey(const std::array<std::uint8_t, 8>& key_id);

  // The public-key file, base64-encoded as the updater's configuration carries it.
  std::string public_key_config() const;

  // The signature file's four lines, so tests can alter one before encoding.
  struct SignatureLines {
    std::string untrusted;
    std::string signature;
    std::string trusted;
    std::string global;
    std::string encoded() const;  // base64 of the file, as a manifest carries it
  };
  SignatureLines sign_lines(
      std::span<const std::uint8_t> data, bool prehashed = true,
      std::string trusted_comment = "timestamp:1700000000\tfile:murvel") const;
  std::string sign(std::span<const std::uint8_t> data, bool prehashed = true) const {
    return sign_lines(data, prehashed).encoded();
  }

  const std::array<std::uint8_t, 8>& key_id() const { return key_id_; }

 private:
  std::array<std::uint8_t, 8> key_id_{};
  std::array<std::uint8_t, 32> public_key_{};
  std::array<std::uint8_t, 64> secret_key_{};
};

std::string base64_text(std::string_view text);
std::span<const std::uint8_t> bytes_of(std::string_view text);

}  // namespace updater_test
