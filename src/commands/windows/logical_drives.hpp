#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "commands/recorder_drives.hpp"

namespace murvel {

// The two Win32 calls drive detection makes, so tests can present any set of volumes.
class DriveQueries {
 public:
  virtual ~DriveQueries() = default;
  // GetLogicalDrives: bit n set when the letter "A" + n exists.
  virtual std::uint32_t logical_drives() const = 0;
  // GetVolumeInformationW's label buffer (256 wide characters) for a root "X:\"; none when
  // the drive cannot be asked (no medium, not ready).
  virtual std::optional<std::wstring> label_buffer(const std::wstring& root) const = 0;
};

// The label up to its first NUL (or 256 characters), as UTF-8; none when empty or not valid
// UTF-16, so such a drive is never taken for the recorder.
std::optional<std::string> label_from_buffer(const std::wstring& buffer);

// Drive letters A to Z in order, each root "X:\" with its label.
class LogicalDriveVolumes : public VolumeSource {
 public:
  explicit LogicalDriveVolumes(const DriveQueries& queries) : queries_(queries) {}
  std::vector<Volume> volumes() const override;

 private:
  const DriveQueries& queries_;
};

}  // namespace murvel
