#pragma once
// The run-time library's helpers: formatting, case conversion, files, the
// system beep and the rounding rules.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace tastora {

// One argument of Format: an integer, a floating-point value or a string.
using TFormatArg = std::variant<int64_t, double, std::string>;

// Formats like the platform's Format: %s, %d, %u, %x, %X, %f, %g, %%, with
// an optional '-', width and precision. A missing or mismatched argument
// raises EConvertError.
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
// Converts decimal (or $hex) text; raises EConvertError otherwise.
int64_t StrToInt(const std::string& text);

// Only the ASCII letters change; every other byte stays as it is.
std::string UpperCase(const std::string& text);
std::string LowerCase(const std::string& text);

bool FileExists(const std::string& fileName);

// The system beep. The sound is a replaceable hook, so that tests can count
// beeps and a headless run stays silent.
void Beep();
using TBeepHook = std::function<void()>;
// Installs a hook and returns the one it replaces.
TBeepHook SetBeepHook(TBeepHook hook);

// Truncation toward zero and rounding to the nearest integer with ties to
// the even neighbour, as the platform's default floating-point mode has them.
int64_t Trunc(double value);
int64_t Round(double value);

}  // namespace tastora
