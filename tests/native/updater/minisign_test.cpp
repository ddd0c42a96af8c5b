/*
 * Exercises the minisign parsers and verifier with keys and signatures made in memory by
 * `TestSigningKey`. The failure cases match the expected error as a substring, so a case must fail
 * for its own reason and not an earlier one. Keys must parse from LF and CRLF files, and
 * signatures in both prehashed and legacy form must report their algorithm, key id and trusted
 * comment. Malformed files, the configured placeholder key, another key, changed data or comments,
 * and algorithm bytes swapped after signing must all be refused.
 */
#include "shell/plugins/updater/minisign.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "shell/base64.hpp"
#include "test_signing_key.hpp"

using namespace shell::updater;
using namespace updater_test;

namespace {

std::string encoded_bytes(std::vector<std::uint8_t> bytes) {
  return shell::base64_encode(bytes);
}

// Builds a binary key or signature line: two algorithm bytes, 8 key id bytes, then `key_bytes`
// bytes of filler 7; ('E', 'd', 32) gives 42 bytes, the size of a real public key line.
std::vector<std::uint8_t> key_line(char a, char b, std::size_t key_bytes) {
  std::vector<std::uint8_t> line{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)};
  line.resize(2 + 8 + key_bytes, 7);
  return line;
}

// Reads `deployment.updatePubkey` from the JSON file whose path `MURVEL_APP_JSON` names.
std::string configured_placeholder_key() {
  std::ifstream file(MURVEL_APP_JSON);
  std::stringstream text;
  text << file.rdbuf();
  return nlohmann::json::parse(text.str())["deployment"]["updatePubkey"].get<std::string>();
}

TEST(MinisignPublicKey, ReadsTheKeyFileAndItsKeyId) {
  TestSigningKey key;
  for (bool crlf : {false, true}) {
    // `public_key_config` is base64 of the key file text, so one decode gives the file itself.
    auto file = shell::base64_decode(key.public_key_config());
    std::string text(file->begin(), file->end());
    // Only the comment line gets CRLF; `find('\n') + 1` skips that first line and the key line
    // keeps its LF.
    if (crlf)
      text = "untrusted comment: minisign public key\r\n" + text.substr(text.find('\n') + 1);
    auto parsed = minisign::parse_public_key(base64_text(text));
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->key_id, key.key_id());
  }
}

TEST(MinisignPublicKey, RefusesAnythingElse) {
  const std::string comment = "untrusted comment: minisign public key\n";
  struct Case {
    const char* name;
    std::string encoded;
    const char* error;
  };
  // Each case is built to fail at a different check; a lone key line lacks the comment and fails
  // with "two lines".
  const Case cases[] = {
      {"the configured placeholder", configured_placeholder_key(), "not a minisign key"},
      {"not base64", "not base64!", "not base64"},
      {"key line only", base64_text(encoded_bytes(key_line('E', 'd', 32))), "two lines"},
      {"key line with a trailing space",
       base64_text(comment + encoded_bytes(key_line('E', 'd', 32)) + " \n"), "not a minisign key"},
      {"comment longer than a line buffer",
       base64_text("untrusted comment: " + std::string(1004, 'x') + "\n" +
                   encoded_bytes(key_line('E', 'd', 32))),
       "not a minisign key"},
      {"short key", base64_text(comment + encoded_bytes(key_line('E', 'd', 31))),
       "not a minisign key"},
      {"key line not base64", base64_text(comment + "RWQ*\n"), "not a minisign key"},
      {"other algorithm", base64_text(comment + encoded_bytes(key_line('E', 'D', 32))),
       "not an Ed25519 key"},
  };
  for (const auto& c : cases) {
    auto parsed = minisign::parse_public_key(c.encoded);
    // `error()` is read only after the parse is known to have failed.
    ASSERT_FALSE(parsed) << c.name;
    EXPECT_NE(parsed.error().find(c.error), std::string::npos) << c.name << ": " << parsed.error();
  }
}

TEST(MinisignSignature, ReadsBothAlgorithmsAndTheTrustedComment) {
  TestSigningKey key;
  for (bool prehashed : {true, false}) {
    auto parsed = minisign::parse_signature(key.sign(bytes_of("program"), prehashed));
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->prehashed, prehashed);
    EXPECT_EQ(parsed->key_id, key.key_id());
    EXPECT_EQ(parsed->trusted_comment, "timestamp:1700000000\tfile:murvel");
  }
}

TEST(MinisignSignature, RefusesMalformedFiles) {
  TestSigningKey key;
  // `sign_lines` keeps the four lines apart so each case can damage one before `encoded()` joins
  // them.
  auto good = key.sign_lines(bytes_of("program"));
  using Alter = std::function<void(TestSigningKey::SignatureLines&)>;
  struct Case {
    const char* name;
    Alter alter;
    const char* error;
  };
  // A 63-byte signature gives a 73-byte line instead of 74; "RUQ*" holds a character that is not
  // base64.
  const Case cases[] = {
      {"no untrusted comment", [](auto& s) { s.untrusted = "comment"; }, "untrusted comment"},
      {"signature line short", [](auto& s) { s.signature = encoded_bytes(key_line('E', 'D', 63)); },
       "signature line is malformed"},
      {"signature line not base64", [](auto& s) { s.signature = "RUQ*"; },
       "signature line is malformed"},
      {"unknown algorithm", [](auto& s) { s.signature = encoded_bytes(key_line('X', 'x', 64)); },
       "unknown algorithm"},
      {"no trusted comment", [](auto& s) { s.trusted = "untrusted comment: x"; },
       "not a trusted comment"},
      {"global signature short",
       [](auto& s) { s.global = encoded_bytes(std::vector<std::uint8_t>(63, 1)); },
       "global signature is malformed"},
  };
  for (const auto& c : cases) {
    auto lines = good;
    c.alter(lines);
    auto parsed = minisign::parse_signature(lines.encoded());
    ASSERT_FALSE(parsed) << c.name;
    EXPECT_NE(parsed.error().find(c.error), std::string::npos) << c.name << ": " << parsed.error();
  }
  // "%%%" is not base64 at all, and the last input has only two of the four lines.
  EXPECT_FALSE(minisign::parse_signature("%%%"));
  EXPECT_FALSE(
      minisign::parse_signature(base64_text(good.untrusted + "\n" + good.signature + "\n")));
}

TEST(MinisignVerify, AcceptsOnlyAnIntactSignatureByTheConfiguredKey) {
  const std::string program = "the new program";
  TestSigningKey key;
  TestSigningKey stranger;
  // This key passes the key id check and fails only the signature check, so its error must be
  // "does not match its contents", not "signed with key".
  TestSigningKey impostor(key.key_id());  // same key ID, different key
  auto relabelled = [&](bool prehashed) {
    auto lines = key.sign_lines(bytes_of(program), prehashed);
    auto raw = *shell::base64_decode(lines.signature);
    // Byte 1 is the algorithm byte; flipping it makes the verifier check a hash signature against
    // the raw data or the reverse, and both must fail.
    raw[1] = prehashed ? 'd' : 'D';
    lines.signature = encoded_bytes(raw);
    return lines.encoded();
  };
  struct Case {
    const char* name;
    std::string signature;
    std::string data;
    const char* error;  // none: accepted
  };
  const Case cases[] = {
      {"prehashed", key.sign(bytes_of(program)), program, nullptr},
      {"legacy", key.sign(bytes_of(program), false), program, nullptr},
      {"changed content", key.sign(bytes_of(program)), "the new programme",
       "does not match its contents"},
      {"truncated content", key.sign(bytes_of(program)), program.substr(0, 8),
       "does not match its contents"},
      {"empty content", key.sign(bytes_of(program)), "", "does not match its contents"},
      {"altered trusted comment",
       [&] {
         auto lines = key.sign_lines(bytes_of(program));
         // The global signature covers the old comment, so the new one must not verify.
         lines.trusted = "trusted comment: timestamp:1800000000\tfile:murvel";
         return lines.encoded();
       }(),
       program, "trusted comment does not verify"},
      {"another key", stranger.sign(bytes_of(program)), program, "signed with key"},
      {"another key with the same ID", impostor.sign(bytes_of(program)), program,
       "does not match its contents"},
      {"prehashed relabelled legacy", relabelled(true), program, "does not match its contents"},
      {"legacy relabelled prehashed", relabelled(false), program, "does not match its contents"},
  };
  auto configured = minisign::parse_public_key(key.public_key_config());
  ASSERT_TRUE(configured) << configured.error();
  for (const auto& c : cases) {
    auto signature = minisign::parse_signature(c.signature);
    ASSERT_TRUE(signature) << c.name << ": " << signature.error();
    // `bytes_of` views `c.data`, which lives in `cases` for the whole loop.
    auto verified = minisign::verify(*configured, *signature, bytes_of(c.data));
    if (!c.error) {
      EXPECT_TRUE(verified) << c.name << ": " << verified.error();
      continue;
    }
    ASSERT_FALSE(verified) << c.name;
    EXPECT_NE(verified.error().find(c.error), std::string::npos)
        << c.name << ": " << verified.error();
  }
}

TEST(MinisignKeyId, PrintsLikeMinisign) {
  // The 8 bytes print as uppercase hex in reverse order, as a little-endian number: 01 … 07 ab
  // becomes "AB07060504030201".
  EXPECT_EQ(minisign::key_id_text({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xab}),
            "AB07060504030201");
}

}  // namespace
