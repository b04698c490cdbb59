/*
 * Both conversions call the system twice: once without a buffer to learn the length, then again to
 * fill a string of exactly that size. hostReason asks the system for its message in UTF-16, trims
 * it as a view and sends it through utf8Text, so it relies on the same conversion.
 */
#include "cli/platform/text_windows.h"

namespace kravo {

std::wstring wideText(std::string_view utf8) {
  // The system call rejects a length of zero, so empty text is answered before it.
  if (utf8.empty()) {
    return {};
  }
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string utf8Text(std::wstring_view wide) {
  if (wide.empty()) {
    return {};
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

std::string hostReason(DWORD error) {
  // The wide form, never the ANSI code page's: the message is in the system's language, and
  // only UTF-16 carries every language's letters on to UTF-8 intact.
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // A length of zero means no message was found and text is still null, so no view is built on it.
  std::wstring_view message = length > 0 ? std::wstring_view(text, length) : std::wstring_view{};
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.')) {
    message.remove_suffix(1);
  }
  // The view points into the system's buffer, so the words are copied out before LocalFree
  // releases it.
  std::string reason = message.empty() ? "error " + std::to_string(error) : utf8Text(message);
  LocalFree(text);
  return reason;
}

}  // namespace kravo
