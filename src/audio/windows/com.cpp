/*
 * Turns wide Windows strings and HRESULT codes into UTF-8 text for logs and error messages.
 */
#include "com.hpp"

#include <cstdio>
#include <cwchar>

namespace murvel::audio::win {

std::string to_utf8(const wchar_t* text) {
  if (!text || !*text) return {};
  int length = static_cast<int>(std::wcslen(text));
  // The first call only measures; the length excludes the terminator, so the result carries no
  // trailing NUL.
  int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

std::string describe(HRESULT result) {
  wchar_t* buffer = nullptr;
  // The system allocates the message buffer, freed with LocalFree below; trailing line breaks and
  // spaces are trimmed.
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string message = to_utf8(buffer);
  if (buffer) LocalFree(buffer);
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
    message.pop_back();
  }
  char code[16];
  // A code with no system text comes back as "error " followed by the code in eight hex digits.
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  if (message.empty()) return std::string("error ") + code;
  return message + " (" + code + ")";
}

std::string failed(const char* what, HRESULT result) {
  return std::string(what) + " failed: " + describe(result);
}

}  // namespace murvel::audio::win
