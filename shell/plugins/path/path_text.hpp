#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell::plugins::path_text {

// The path plugin's operations on path text alone: no file-system access, so a path
// that does not exist works the same as one that does. These are the POSIX rules
// ("/" separators) of the Linux backend.

// "." and empty components dropped, ".." folded into its parent (never above the
// root); an empty result is "."; a trailing "/" is kept.
std::string normalize(std::string_view path);
// The non-empty parts joined with "/", then normalised; "." when there are none.
std::string join(const std::vector<std::string>& parts);
// As dirname(1): "/a/b/" -> "/a", "a" -> ".", "/" -> "/".
std::string dirname(std::string_view path);
// As basename(1), with the optional suffix removed unless it is the whole name:
// "/a/b.txt" -> "b.txt", "/" -> "/".
std::string basename(std::string_view path, std::string_view suffix = {});
// From the last "." of the last component: "b.tar.gz" -> ".gz"; "" when there is no
// dot, or only the leading dot of a hidden name.
std::string extname(std::string_view path);
bool is_absolute(std::string_view path);
// Right to left until a part is absolute, then `cwd` in front if none was; normalised,
// with no trailing "/".
std::string resolve(const std::vector<std::string>& parts, std::string_view cwd);

}  // namespace shell::plugins::path_text
