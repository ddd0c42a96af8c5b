#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "../result.hpp"

namespace shell::downloads {

// The suggested name as one clean file-name component: no folders, no control characters,
// no leading dots, at most 200 bytes; "download" when nothing usable remains.
std::string clean_file_name(std::string_view suggested);

// "name.png", "name (1).png", "name (2).png", ... for attempt 0, 1, 2, ...
std::string numbered_name(std::string_view name, int attempt);

// Where one download is written while it runs, and the name it gets when it is complete.
struct Reservation {
  std::string name;  // the clean name the numbered ones derive from
  std::filesystem::path part;
  std::filesystem::path final_path;
};

// Places downloads in one folder without ever overwriting a file: each is written to
// "<name>.part" and renamed to a name nobody has taken once it is complete.
// UI thread only.
class DownloadFolder {
 public:
  explicit DownloadFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }

  Result<Reservation> reserve(std::string_view suggested_name);
  // Renames the finished part file; answers the final path.
  Result<std::filesystem::path> complete(const Reservation& reservation);
  // Removes the part file when the download had created it.
  void abandon(const Reservation& reservation, bool part_created);

 private:
  bool taken(const std::filesystem::path& path) const;

  std::filesystem::path folder_;
  std::set<std::filesystem::path> reserved_;
};

}  // namespace shell::downloads
