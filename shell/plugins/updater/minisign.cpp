/*
 * Parses minisign public-key and signature files, each base64-decoded as a whole first, and checks
 * a signature against a key with libsodium. LineReader cuts the decoded text into lines the way a
 * fixed-buffer line read would. The parsers ask it for exactly as many lines as each format has,
 * checking labels, sizes and the two-byte algorithm tag before copying fields into fixed arrays.
 * verify takes both parsed results: it compares key IDs, checks the Ed25519 signature over the
 * data or its BLAKE2b digest, then checks the global signature over the signature bytes and the
 * trusted comment.
 */
#include "minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "shell/base64.hpp"

namespace shell::updater::minisign {

namespace {

constexpr std::string_view kUntrustedLabel = "untrusted comment: ";
constexpr std::string_view kTrustedLabel = "trusted comment: ";

// minisign reads its files line by line into buffers of fixed sizes; a line longer than
// its buffer runs on into the next read. Reading the same way accepts exactly the files
// minisign accepts: lines after the last one it needs (an extra newline, say) are never
// read, and a carriage return ends a line.
constexpr std::size_t kCommentBuffer = 1024;
constexpr std::size_t kTrustedCommentBuffer = 8192;
// Room for a line holding `bytes` in base64, which rounds up to whole four-character groups, plus
// three. For a key line's 42 bytes: (42 + 2) / 3 = 14 groups, 56 characters, 59 in all.
constexpr std::size_t base64_line_buffer(std::size_t bytes) {
  return (bytes + 2) / 3 * 4 + 1 + 2;
}

class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  struct Line {
    std::string text;  // up to the first carriage return or newline
    bool complete;     // the newline was within the buffer
  };
  // Like fgets into a buffer of `buffer` bytes: nothing at the end of the file.
  std::optional<Line> next(std::size_t buffer) {
    if (at_ == text_.size()) return std::nullopt;
    // Takes at most buffer - 1 bytes, as fgets keeps one for its terminator, then stops just after
    // the first newline. With buffer 5 and "abcdefg\n", one call yields "abcd" incomplete and the
    // next yields "efg" complete.
    std::string_view rest = text_.substr(at_, buffer - 1);
    auto newline = rest.find('\n');
    if (newline != std::string_view::npos) rest = rest.substr(0, newline + 1);
    at_ += rest.size();
    // A last line with no newline is also incomplete; callers use at_end to tell that apart from
    // an overlong line.
    bool complete = !rest.empty() && rest.back() == '\n';
    return Line{std::string(rest.substr(0, rest.find_first_of("\r\n"))), complete};
  }
  bool at_end() const { return at_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

std::optional<std::string> decode_file(std::string_view encoded) {
  auto bytes = base64_decode(encoded);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& out, const std::vector<std::uint8_t>& bytes,
               std::size_t offset) {
  // Callers check the decoded size first, so offset + N never passes the end of `bytes`. On a
  // 42-byte key line, the key ID at 2 and the key at 10 end exactly at the last byte.
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), N, out.begin());
}

}  // namespace

Result<PublicKey> parse_public_key(std::string_view encoded_file) {
  auto file = decode_file(encoded_file);
  if (!file) return make_error("it is not base64");
  LineReader lines(*file);
  // minisign does not look at the comment line of a key file.
  auto comment = lines.next(kCommentBuffer);
  // A key line decodes to a two-byte algorithm tag, the 8-byte key ID and the 32-byte key.
  auto key_line = lines.next(base64_line_buffer(2 + 8 + 32));
  if (!comment || !key_line)
    return make_error("it is not the two lines of a minisign public key file");
  auto key = base64_decode(key_line->text);
  if (!key || key->size() != 2 + 8 + 32) return make_error("its key line is not a minisign key");
  if ((*key)[0] != 'E' || (*key)[1] != 'd') return make_error("its key is not an Ed25519 key");
  PublicKey parsed;
  copy_into(parsed.key_id, *key, 2);
  copy_into(parsed.key, *key, 10);
  return parsed;
}

Result<Signature> parse_signature(std::string_view encoded_file) {
  auto file = decode_file(encoded_file);
  if (!file) return make_error("the update signature is not base64");
  Error short_file =
      make_error("the update signature is not the four lines of a minisign signature");
  LineReader lines(*file);
  auto untrusted = lines.next(kCommentBuffer);
  if (!untrusted) return short_file;
  // An unfinished line means one of two things. If the file ran out before its newline, the file
  // is short. Otherwise the line outgrew the 1024-byte buffer and is refused as too long.
  if (!untrusted->complete) {
    if (lines.at_end()) return short_file;
    return make_error("the update signature's untrusted comment is too long");
  }
  if (!untrusted->text.starts_with(kUntrustedLabel))
    return make_error("the update signature does not start with an untrusted comment");
  auto signature_line = lines.next(base64_line_buffer(2 + 8 + 64));
  if (!signature_line) return short_file;
  auto signature = base64_decode(signature_line->text);
  if (!signature_line->complete || !signature || signature->size() != 2 + 8 + 64)
    return make_error("the update signature's signature line is malformed");
  Signature parsed;
  // The tag decides how verify treats the data, and only these two tags get past here.
  if ((*signature)[0] == 'E' && (*signature)[1] == 'D')
    parsed.prehashed = true;
  else if ((*signature)[0] != 'E' || (*signature)[1] != 'd')
    return make_error("the update signature uses an unknown algorithm");
  copy_into(parsed.key_id, *signature, 2);
  copy_into(parsed.signature, *signature, 10);
  auto trusted = lines.next(kTrustedCommentBuffer);
  if (!trusted) return short_file;
  // The label is checked before completeness, so an overlong line without the label is reported as
  // not a trusted comment.
  if (!trusted->text.starts_with(kTrustedLabel))
    return make_error("the update signature's third line is not a trusted comment");
  if (!trusted->complete) {
    if (lines.at_end()) return short_file;
    return make_error("the update signature's trusted comment is too long");
  }
  parsed.trusted_comment = trusted->text.substr(kTrustedLabel.size());
  // The last line needs no newline.
  auto global_line = lines.next(base64_line_buffer(64));
  if (!global_line) return short_file;
  auto global = base64_decode(global_line->text);
  if (!global || global->size() != 64)
    return make_error("the update signature's global signature is malformed");
  copy_into(parsed.global_signature, *global, 0);
  return parsed;
}

Result<void> verify(const PublicKey& key, const Signature& signature,
                    std::span<const std::uint8_t> data) {
  // sodium_init returns 1 when the library is already started, so only a negative result fails and
  // repeated calls pass.
  if (sodium_init() < 0) return make_error("the signature library could not start");
  // A mismatched key ID is reported with both IDs in minisign's text form, before any
  // cryptographic work.
  if (signature.key_id != key.key_id) {
    return make_error("the update is signed with key " + key_id_text(signature.key_id) +
                      ", not with the configured key " + key_id_text(key.key_id));
  }
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  // For a prehashed signature the span is pointed at the 64-byte digest, so the one verify call
  // below covers both cases. The digest lives until the function returns, which outlasts that use.
  if (signature.prehashed) {
    crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
    data = digest;
  }
  if (crypto_sign_verify_detached(signature.signature.data(), data.data(), data.size(),
                                  key.key.data()) != 0)
    return make_error("the update's signature does not match its contents");

  // The message is the 64 signature bytes followed by the comment text, so a changed trusted
  // comment fails here even when the data's signature held.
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
  // Bytes go out last to first, high nibble before low: key ID bytes 34 12 00 00 00 00 00 00 print
  // as "0000000000001234".
  for (auto it = id.rbegin(); it != id.rend(); ++it) {
    text += kDigits[*it >> 4];
    text += kDigits[*it & 0xf];
  }
  return text;
}

}  // namespace shell::updater::minisign
