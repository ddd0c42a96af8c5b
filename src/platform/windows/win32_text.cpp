/*
 * Converts text between UTF-16 and UTF-8 with the Win32 conversion calls, and turns HRESULT and
 * Win32 error codes into the system's message followed by the code in hex. Win32 codes go through
 * HRESULT_FROM_WIN32 so both kinds share one formatter, and failed builds a prefixed sentence on
 * top of it.
 */
#include "win32_text.hpp"

#include <cstdio>
#include <cwchar>

namespace murvel::win {

std::string to_utf8(const std::wstring& text) {
  // Empty input returns before the measuring call.
  if (text.empty()) return {};
  // The first call, given no output buffer, only measures the UTF-8 length; the second fills a
  // string of exactly that size.
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

std::string to_utf8(const wchar_t* text) {
  // A null pointer gives an empty string instead of being read.
  return text ? to_utf8(std::wstring(text)) : std::string();
}

std::wstring wide_from_utf8(const std::string& text) {
  if (text.empty()) return {};
  int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

std::string describe_hresult(HRESULT result) {
  wchar_t* buffer = nullptr;
  // ALLOCATE_BUFFER has the system allocate the message, which is freed below with LocalFree;
  // language 0 lets the system choose.
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // length excludes the terminator; with no message, buffer stays null and length is 0, which
  // gives an empty string.
  std::wstring message(buffer ? buffer : L"", length);
  if (buffer) LocalFree(buffer);
  // System messages end in a line break, trimmed so the code can follow on the same line.
  while (!message.empty() &&
         (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
    message.pop_back();
  }
  char code[16];
  std::snprintf(code, sizeof(code), "0x%08lX", static_cast<unsigned long>(result));
  // With no system message the code alone is returned, as "Error " plus "0x" and eight hex digits.
  if (message.empty()) return std::string("Error ") + code;
  return to_utf8(message) + " (" + code + ")";
}

std::string describe_win32_error(LSTATUS error) {
  // HRESULT_FROM_WIN32 leaves 0 as 0 and places other codes in the Win32 facility, which
  // FormatMessageW still finds messages for.
  return describe_hresult(HRESULT_FROM_WIN32(error));
}

std::string failed(const char* what, HRESULT result) {
  return std::string(what) + " failed: " + describe_hresult(result);
}

}  // namespace murvel::win
