#include "minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "shell/base64.hpp"

namespace shell::updater::minisign {

namespace {

constexpr std::string_view kUntrustedLabel = "untrusted comment:";
constexpr std::string_view kTrustedLabel = "trusted comment: ";

std::optional<std::vector<std::string>> decode_lines(std::string_view encoded) {
  auto bytes = base64_decode(encoded);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  for (auto byte : *bytes) {
    if (byte == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(static_cast<char>(byte));
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& out, const std::vector<std::uint8_t>& bytes,
               std::size_t offset) {
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), N, out.begin());
}

}  // namespace

Result<PublicKey> parse_public_key(std::string_view encoded_file) {
  auto lines = decode_lines(encoded_file);
  if (!lines) return make_error("it is not base64");
  if (lines->size() != 2)
    return make_error("it is not the two lines of a minisign public key file");
  if (!(*lines)[0].starts_with(kUntrustedLabel))
    return make_error("its first line is not an untrusted comment");
  auto key = base64_decode((*lines)[1]);
  if (!key || key->size() != 2 + 8 + 32) return make_error("its key line is not a minisign key");
  if ((*key)[0] != 'E' || (*key)[1] != 'd') return make_error("its key is not an Ed25519 key");
  PublicKey parsed;
  copy_into(parsed.key_id, *key, 2);
  copy_into(parsed.key, *key, 10);
  return parsed;
}

Result<Signature> parse_signature(std::string_view encoded_file) {
  auto lines = decode_lines(encoded_file);
  if (!lines) return make_error("the update signature is not base64");
  if (lines->size() != 4)
    return make_error("the update signature is not the four lines of a minisign signature");
  if (!(*lines)[0].starts_with(kUntrustedLabel))
    return make_error("the update signature does not start with an untrusted comment");
  auto signature = base64_decode((*lines)[1]);
  if (!signature || signature->size() != 2 + 8 + 64)
    return make_error("the update signature's signature line is malformed");
  Signature parsed;
  if ((*signature)[0] == 'E' && (*signature)[1] == 'D')
    parsed.prehashed = true;
  else if ((*signature)[0] != 'E' || (*signature)[1] != 'd')
    return make_error("the update signature uses an unknown algorithm");
  copy_into(parsed.key_id, *signature, 2);
  copy_into(parsed.signature, *signature, 10);
  if (!(*lines)[2].starts_with(kTrustedLabel))
    return make_error("the update signature's third line is not a trusted comment");
  parsed.trusted_comment = (*lines)[2].substr(kTrustedLabel.size());
  auto global = base64_decode((*lines)[3]);
  if (!global || global->size() != 64)
    return make_error("the update signature's global signature is malformed");
  copy_into(parsed.global_signature, *global, 0);
  return parsed;
}

Result<void> verify(const PublicKey& key, const Signature& signature,
                    std::span<const std::uint8_t> data) {
  if (sodium_init() < 0) return make_error("the signature library could not start");
  if (signature.key_id != key.key_id) {
    return make_error("the update is signed with key " + key_id_text(signature.key_id) +
                      ", not with the configured key " + key_id_text(key.key_id));
  }
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  if (signature.prehashed) {
    crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
    data = digest;
  }
  if (crypto_sign_verify_detached(signature.signature.data(), data.data(), data.size(),
                                  key.key.data()) != 0)
    return make_error("the update's signature does not match its contents");

  std::vector<std::uint8_t> global_message(signature.signature.begin(), signature.signature.end());
  global_message.insert(global_message.end(), signature.trusted_comment.begin(),
                        signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global_message.data(),
                                  global_message.size(), key.key.data()) != 0)
    return make_error("the update signature's trusted comment does not verify");
  return {};
}

std::string key_id_text(const KeyId& id) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (auto it = id.rbegin(); it != id.rend(); ++it) {
    text += kDigits[*it >> 4];
    text += kDigits[*it & 0xf];
  }
  return text;
}

}  // namespace shell::updater::minisign
