#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "../../result.hpp"

namespace shell::plugins {

// Hands a URI (here a folder's file:// URI) to the desktop's default handler.
using OpenFolder = std::function<Result<void>(const std::string& uri)>;

// Shows `item` selected in the system's file manager. Where no file manager takes the
// request, the folder holding it is opened with `open_folder` instead. Fails with
// "Item does not exist: {path}" for a missing item. May wait on the desktop: call it from a
// worker. Any thread.
Result<void> reveal_item_in_folder(const std::filesystem::path& item,
                                   const OpenFolder& open_folder);

// The file:// URI of an absolute path, each byte outside the unreserved set and "/" escaped.
std::string file_uri(const std::filesystem::path& path);

}  // namespace shell::plugins
