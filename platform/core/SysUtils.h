#pragma once
// The run-time library's helpers: formatting, case conversion, files, the
// system beep and the rounding rules.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// One argument of Format: an integer, a floating-point value or a string.
using TFormatArg = std::variant<int64_t, double, std::string>;

/// Formats in the manner of printf: %s, %d, %u, %x, %X, %f, %g, %%, with
/// an optional '-', width and precision. A missing or mismatched argument
/// raises EConvertError.
std::string FormatArgs(const std::string& format, const std::vector<TFormatArg>& args);

namespace detail {
inline TFormatArg ToFormatArg(const std::string& s) { return s; }
inline TFormatArg ToFormatArg(const char* s) { return std::string(s); }
inline TFormatArg ToFormatArg(double d) { return d; }
template <class T>
  requires std::is_integral_v<T>
TFormatArg ToFormatArg(T v) {
  return static_cast<int64_t>(v);
}
}  // namespace detail

template <class... Args>
std::string Format(const std::string& format, const Args&... args) {
  return FormatArgs(format, {detail::ToFormatArg(args)...});
}

std::string IntToStr(int64_t value);
/// Converts decimal (or $hex) text; raises EConvertError otherwise.
int64_t StrToInt(const std::string& text);

// Only the ASCII letters change; every other byte stays as it is.
std::string UpperCase(const std::string& text);
std::string LowerCase(const std::string& text);
/// UpperCase(a) == UpperCase(b), without building either: names of
/// properties, classes and components are compared by the hundred while a
/// form loads.
inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x == y) continue;
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

bool FileExists(const std::string& fileName);

/// The system beep. The sound is a replaceable hook, so that tests can count
/// beeps and a headless run stays silent.
void Beep();
using TBeepHook = std::function<void()>;
/// Installs a hook and returns the one it replaces.
TBeepHook SetBeepHook(TBeepHook hook);

/// Truncation toward zero, and rounding to the nearest integer with ties to
/// the even neighbour (2.5 rounds to 2, 3.5 to 4).
int64_t Trunc(double value);
int64_t Round(double value);

}  // namespace tastora

TASTORA_API_END
