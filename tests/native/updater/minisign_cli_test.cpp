// Files made and checked by Debian's minisign: what it accepts we accept, what it refuses
// we refuse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "shell/plugins/updater/minisign.hpp"
#include "temp_folder.hpp"
#include "test_signing_key.hpp"

namespace fs = std::filesystem;
using namespace shell::updater;

namespace {

// Binary mode keeps the bytes exactly as written, so CRLF and missing-newline cases reach both
// verifiers unchanged.
std::string read_text(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// `std::system` runs the command through the shell with its output discarded; only exit status 0
// counts as success.
bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Single quotes keep a path with spaces as one shell argument.
std::string quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// Swaps line `index` (0-based) of a text whose lines end in "\n".
std::string with_line(std::string text, std::size_t index, const std::string& line) {
  // Each pass moves `start` past the next newline; for index 1 of "a\nb\nc\n", start is 2 and "b"
  // is replaced, while its newline stays.
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) start = text.find('\n', start) + 1;
  auto end = text.find('\n', start);
  return text.replace(start, end - start, line);
}

std::string line_of(const std::string& text, std::size_t index) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) start = text.find('\n', start) + 1;
  // When the line has no newline, the length becomes huge and `substr` takes the rest of the text.
  return text.substr(start, text.find('\n', start) - start);
}

std::string crlf(const std::string& text) {
  std::string out;
  // Every LF becomes CRLF, the final one included.
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST(MinisignInterop, AcceptsAndRefusesTheFilesMinisignDoes) {
  // A missing minisign fails the test rather than skipping it.
  ASSERT_TRUE(run("command -v minisign")) << "minisign is not installed (scripts/setup.sh)";
  testing_support::TempFolder dir;
  auto at = [&](const char* name) { return dir.path() / name; };
  write_text(at("program"), "the new program\n");
  // The key pair is made without a password (-W) so signing needs no input; -S writes
  // "program.minisig" beside the file, and -l writes a legacy signature over the raw data instead
  // of its hash.
  ASSERT_TRUE(run("minisign -G -W -p " + quoted(at("key.pub")) + " -s " + quoted(at("key.sec"))));
  ASSERT_TRUE(run("minisign -S -s " + quoted(at("key.sec")) + " -m " + quoted(at("program"))));
  ASSERT_TRUE(run("minisign -S -l -s " + quoted(at("key.sec")) + " -m " + quoted(at("program")) +
                  " -x " + quoted(at("legacy.minisig"))));
  const std::string key = read_text(at("key.pub"));
  const std::string signature = read_text(at("program.minisig"));
  const std::string legacy = read_text(at("legacy.minisig"));

  struct Case {
    const char* name;
    std::string key;
    std::string signature;
    bool accepted;
  };
  const std::string sig_line = line_of(signature, 1);
  const std::string global_line = line_of(signature, 3);
  const std::string key_line = line_of(key, 1);
  // The limits are traced by count: "untrusted comment: " is 19 characters, so 1003 x's make a
  // 1022-character line, which passes, and 1004 make 1023, which is refused; a 1023-character key
  // comment is refused too. A 74-byte signature line encodes with one "=" and the 64-byte global
  // signature with two, hence dropping 1 and 2 characters. `substr(17)` removes "trusted comment:
  // " so the label can be rebuilt without its space.
  const Case cases[] = {
      {"as made", key, signature, true},
      {"legacy", key, legacy, true},
      {"signature with an extra newline", key, signature + "\n", true},
      {"signature with two extra newlines", key, signature + "\n\n", true},
      {"signature with a fifth line", key, signature + "more\n", true},
      {"signature without its last newline", key, signature.substr(0, signature.size() - 1), true},
      {"signature with CRLF", key, crlf(signature), true},
      {"key with an extra newline", key + "\n", signature, true},
      {"key with a third line", key + "more\n", signature, true},
      {"key without its last newline", key.substr(0, key.size() - 1), signature, true},
      {"key with CRLF", crlf(key), signature, true},
      {"key with another comment", with_line(key, 0, "my key"), signature, true},
      {"long untrusted comment", key,
       with_line(signature, 0, "untrusted comment: " + std::string(1003, 'x')), true},
      {"untrusted comment too long", key,
       with_line(signature, 0, "untrusted comment: " + std::string(1004, 'x')), false},
      {"untrusted label without its space", key,
       with_line(signature, 0, "untrusted comment:signature"), false},
      {"trusted label without its space", key,
       with_line(signature, 2, "trusted comment:" + line_of(signature, 2).substr(17)), false},
      {"leading empty line", key, "\n" + signature, false},
      {"signature line with a trailing space", key, with_line(signature, 1, sig_line + " "), false},
      {"signature line without padding", key,
       with_line(signature, 1, sig_line.substr(0, sig_line.size() - 1)), false},
      {"global signature without padding", key,
       with_line(signature, 3, global_line.substr(0, global_line.size() - 2)), false},
      {"changed trusted comment", key, with_line(signature, 2, line_of(signature, 2) + "x"), false},
      {"three lines only", key, signature.substr(0, signature.rfind('\n', signature.size() - 2)),
       false},
      {"key line with a trailing space", with_line(key, 1, key_line + " "), signature, false},
      {"key comment too long", with_line(key, 0, std::string(1023, 'x')), signature, false},
      {"key line only", key_line + "\n", signature, false},
  };
  // The program is read back so our verifier checks exactly the bytes minisign signed.
  const auto data = read_text(at("program"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case goes to disk so the command-line tool sees the same bytes our parser gets.
    write_text(at("case.pub"), c.key);
    write_text(at("case.minisig"), c.signature);
    bool theirs = run("minisign -V -p " + quoted(at("case.pub")) + " -x " +
                      quoted(at("case.minisig")) + " -m " + quoted(at("program")));
    // Our parsers take the whole file base64-encoded, hence the `base64_text` wrapping.
    auto public_key = minisign::parse_public_key(updater_test::base64_text(c.key));
    auto parsed = minisign::parse_signature(updater_test::base64_text(c.signature));
    bool ours = public_key && parsed &&
                minisign::verify(*public_key, *parsed, updater_test::bytes_of(data));
    // Both sides are compared with the expected result, not with each other, so a disagreement
    // shows which side differs.
    EXPECT_EQ(theirs, c.accepted) << "minisign itself";
    EXPECT_EQ(ours, c.accepted);
  }
}

}  // namespace
