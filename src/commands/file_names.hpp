#pragma once

#include <string>

namespace murvel {

// A single safe file name made of `name`: separators become "-", control characters
// blanks, white space is trimmed and doubled blanks halved; `default_name` when nothing
// is left. Characters Windows refuses otherwise stay: the save dialog is the usual path.
std::string sanitize_file_name(const std::string& name, const std::string& default_name);

// The archive's file name for the Desktop fallback: sanitised, ".zip" added unless it
// already ends so in any letter case.
std::string zip_archive_name(const std::string& zip_name);

// The name an entry is stored under: a relative path with "/" separators and no empty,
// "." or ".." pieces, each piece safe on Windows too; "attachment.pdf" for an absolute
// path or when nothing is left.
std::string zip_entry_name(const std::string& filename);

// UTF-8 text with every invalid sequence replaced by U+FFFD.
std::string valid_utf8(const std::string& text);

}  // namespace murvel
