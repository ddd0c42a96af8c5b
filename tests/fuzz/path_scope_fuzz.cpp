// A path pattern from the scopes and a path from the page ("pattern\npath").
#include <cctype>
#include <filesystem>

#include "fuzz_input.hpp"
#include "shell/acl/path_scope.hpp"
#include "shell/acl/wildcard.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace shell::acl;
  auto [pattern, path] = fuzzing::split_once(fuzzing::text_of(data, size));
  if (path.find('\0') != std::string_view::npos) return 0;
  static const PathVariables variables{"/tmp/fuzz/temp", "/tmp/fuzz/data", "/tmp/fuzz/downloads",
                                       "/tmp/fuzz/desktop"};
  (void)validate_path_pattern(pattern);
  (void)wildcard_match(pattern, path);
  // Lexical only: the fuzzer must not wander the file system.
  auto candidate = (std::filesystem::path("/") / std::string(path)).lexically_normal();
  bool matched = path_pattern_matches(pattern, candidate, variables);
  // "/**" holds every absolute path.
  if (pattern == "/**" && !matched) __builtin_trap();
  bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
               path[1] == ':' && (path[2] == '/' || path[2] == '\\');
  // A drive letter is never a path here, so it never reaches the file system.
  if (drive && normalize_path(std::string(path))) __builtin_trap();
  return 0;
}
