#pragma once

#include <windows.h>

#include <string>

namespace murvel::permissions {

std::string to_utf8(const std::wstring& text);
std::wstring wide_from_utf8(const std::string& text);

// The system's description of an error, with its code: "Element not found. (0x80070490)".
std::string describe_hresult(HRESULT result);
std::string describe_win32_error(LSTATUS error);

}  // namespace murvel::permissions
