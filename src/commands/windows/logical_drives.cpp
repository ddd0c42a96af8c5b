/*
 * Lists Windows drive letters as volumes. LogicalDriveVolumes walks the drive bitmask from its
 * DriveQueries and asks each present drive for its label buffer. label_from_buffer then turns that
 * buffer into UTF-8. Win32DriveQueries answers with the real system calls, and system_volumes
 * hands back a source built on it.
 */
#include "logical_drives.hpp"

#include <windows.h>

namespace murvel {

namespace {

constexpr DWORD kLabelChars = 256;

class Win32DriveQueries : public DriveQueries {
 public:
  std::uint32_t logical_drives() const override { return ::GetLogicalDrives(); }
  std::optional<std::wstring> label_buffer(const std::wstring& root) const override {
    std::wstring buffer(kLabelChars, L'\0');
    // Nothing but the label is asked; a card reader without a card fails here.
    if (!::GetVolumeInformationW(root.c_str(), buffer.data(), kLabelChars, nullptr, nullptr,
                                 nullptr, nullptr, 0))
      return std::nullopt;
    return buffer;
  }
};

}  // namespace

std::optional<std::string> label_from_buffer(const std::wstring& buffer) {
  // The label is cut at the buffer size and then at its first NUL; nothing left means no label.
  std::wstring label = buffer.substr(0, std::min<size_t>(buffer.size(), kLabelChars));
  if (auto nul = label.find(L'\0'); nul != std::wstring::npos) label.resize(nul);
  if (label.empty()) return std::nullopt;
  // The first call measures and the second writes. WC_ERR_INVALID_CHARS makes an unpaired
  // surrogate fail, so such a label becomes no label.
  int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, label.data(),
                                   static_cast<int>(label.size()), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::nullopt;
  std::string utf8(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, label.data(), static_cast<int>(label.size()),
                        utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::vector<Volume> LogicalDriveVolumes::volumes() const {
  std::vector<Volume> volumes;
  std::uint32_t mask = queries_.logical_drives();
  for (int bit = 0; bit < 26; ++bit) {
    if (!(mask & (1u << bit))) continue;
    std::wstring root{static_cast<wchar_t>(L'A' + bit), L':', L'\\'};
    auto buffer = queries_.label_buffer(root);
    // A drive whose label query fails is left out, while one with an empty label stays, without a
    // label.
    if (!buffer) continue;
    volumes.push_back(
        {std::string{static_cast<char>('A' + bit), ':', '\\'}, label_from_buffer(*buffer)});
  }
  return volumes;
}

std::unique_ptr<VolumeSource> system_volumes() {
  // Static, so it outlives every source this returns.
  static const Win32DriveQueries queries;
  return std::make_unique<LogicalDriveVolumes>(queries);
}

}  // namespace murvel
