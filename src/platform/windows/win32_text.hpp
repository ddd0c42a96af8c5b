#pragma once

#include <windows.h>

#include <string>

namespace murvel::win {

std::string to_utf8(const std::wstring& text);
std::string to_utf8(const wchar_t* text);
std::wstring wide_from_utf8(const std::string& text);

// The system's description of an error, with its code: "Element not found. (0x80070490)".
std::string describe_hresult(HRESULT result);
std::string describe_win32_error(LSTATUS error);
// "{what} failed: {description}".
std::string failed(const char* what, HRESULT result);

}  // namespace murvel::win
