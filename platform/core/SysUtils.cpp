/*
 * Formats text, converts numbers and letter case, tests for files and holds the beep hook.
 * Formatting runs in two stages: FormatArgs parses each directive and takes the next argument,
 * then FormatOne checks the argument's type, converts it and pads it. Bad formats and bad numbers
 * both end in EConvertError. The current hook is the state kept between calls.
 */
#include "tastora/platform/core/SysUtils.h"

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <cstdio>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/List.h"

namespace tastora {

namespace {

struct TFormatDirective {
  bool LeftAlign = false;
  // -1 means not given, which for Precision differs from 0: %f writes two decimals, %.0f none.
  int Width = -1;
  int Precision = -1;
  char Type = 0;
};

std::string Pad(std::string text, const TFormatDirective& directive) {
  // Width is a minimum: longer text passes through uncut.
  if (directive.Width > static_cast<int>(text.size())) {
    std::string fill(static_cast<size_t>(directive.Width) - text.size(), ' ');
    text = directive.LeftAlign ? text + fill : fill + text;
  }
  return text;
}

[[noreturn]] void RaiseFormatError(const std::string& format) {
  throw EConvertError("Format '" + format + "' invalid or incompatible with argument");
}

std::string FormatOne(const TFormatDirective& directive, const TFormatArg& arg, const std::string& format) {
  char buffer[64];
  switch (directive.Type) {
    case 'd':
    case 'u': {
      const auto* v = std::get_if<int64_t>(&arg);
      if (v == nullptr) RaiseFormatError(format);
      // The sign is set aside so that the precision's zeros go between it and the digits: -7 under
      // %.3d gives -007.
      std::string digits = std::to_string(*v < 0 ? -*v : *v);
      if (directive.Precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<size_t>(directive.Precision) - digits.size(), '0');
      return Pad(*v < 0 ? "-" + digits : digits, directive);
    }
    case 'x':
    case 'X': {
      const auto* v = std::get_if<int64_t>(&arg);
      if (v == nullptr) RaiseFormatError(format);
      // The value is cut to 32 bits first, so -1 prints as ffffffff and not as sixteen digits.
      std::snprintf(buffer, sizeof buffer, directive.Type == 'x' ? "%llx" : "%llX",
                    static_cast<unsigned long long>(static_cast<uint32_t>(*v)));
      std::string digits = buffer;
      if (directive.Precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<size_t>(directive.Precision) - digits.size(), '0');
      return Pad(digits, directive);
    }
    case 'f':
    case 'g': {
      double value;
      // An integer argument is accepted too and converted, so 3 under %f gives 3.00.
      if (const auto* d = std::get_if<double>(&arg)) value = *d;
      else if (const auto* i = std::get_if<int64_t>(&arg)) value = static_cast<double>(*i);
      else RaiseFormatError(format);
      std::snprintf(buffer, sizeof buffer, directive.Type == 'f' ? "%.*f" : "%.*g",
                    directive.Precision < 0 ? (directive.Type == 'f' ? 2 : 15) : directive.Precision, value);
      return Pad(buffer, directive);
    }
    case 's': {
      const auto* s = std::get_if<std::string>(&arg);
      if (s == nullptr) RaiseFormatError(format);
      // For strings the precision is a maximum length in bytes: abc under %.2s gives ab.
      std::string text = directive.Precision >= 0 ? s->substr(0, static_cast<size_t>(directive.Precision)) : *s;
      return Pad(text, directive);
    }
    default:
      RaiseFormatError(format);
  }
}

TBeepHook& BeepHook() {
  // Created on first use, so it is ready even for a call made during static initialization; it
  // starts as a hook that does nothing.
  static TBeepHook hook = [] {};
  return hook;
}

}  // namespace

std::string FormatArgs(const std::string& format, const std::vector<TFormatArg>& args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c != '%') {
      out += c;
      continue;
    }
    if (++i >= format.size()) RaiseFormatError(format);
    if (format[i] == '%') {
      out += '%';
      continue;
    }
    // For %-6.2f this collects left alignment, width 6, precision 2 and type f; the value 1.5 then
    // becomes "1.50" and two spaces.
    TFormatDirective directive;
    if (format[i] == '-') {
      directive.LeftAlign = true;
      ++i;
    }
    // The target is reset only when a digit follows, so a missing width stays -1 and a bare '.'
    // leaves the precision at 0.
    auto readNumber = [&](int& target) {
      if (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
        target = 0;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
          target = target * 10 + (format[i++] - '0');
      }
    };
    readNumber(directive.Width);
    if (i < format.size() && format[i] == '.') {
      ++i;
      directive.Precision = 0;
      readNumber(directive.Precision);
    }
    if (i >= format.size()) RaiseFormatError(format);
    directive.Type = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    // Lowering the letter lets %D act as %d, but X must survive because it selects uppercase
    // digits.
    if (format[i] == 'X') directive.Type = 'X';
    if (next >= args.size()) RaiseFormatError(format);
    out += FormatOne(directive, args[next++], format);
  }
  return out;
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

int64_t StrToInt(const std::string& text) {
  try {
    size_t used = 0;
    int64_t value;
    if (!text.empty() && text[0] == '$') {
      value = static_cast<int64_t>(std::stoull(text.substr(1), &used, 16));
      // The count started after the '$', so it is added back: $1F reads two digits and ends at 3,
      // the full length.
      ++used;
    } else {
      value = std::stoll(text, &used, 10);
    }
    // The whole text must be used: 12a stops at 2 of 3 characters and is refused.
    if (used == text.size()) return value;
  } catch (const std::logic_error&) {
  }
  // Empty text and out-of-range values get here too, since the exceptions thrown for both derive
  // from logic_error.
  throw EConvertError("'" + text + "' is not a valid integer value");
}

std::string UpperCase(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string LowerCase(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool FileExists(const std::string& fileName) {
  struct stat info {};
  return !fileName.empty() && ::stat(fileName.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void Beep() {
  // Calls a copy, so a hook that installs another one does not destroy itself while running.
  TBeepHook hook = BeepHook();
  if (hook) hook();
}

TBeepHook SetBeepHook(TBeepHook hook) {
  TBeepHook old = std::move(BeepHook());
  BeepHook() = std::move(hook);
  return old;
}

int64_t Trunc(double value) { return static_cast<int64_t>(std::trunc(value)); }

// nearbyint follows the current rounding mode, which is to-nearest-even.
int64_t Round(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

void RaiseListIndexError(int index) {
  throw EListError(Format("List index out of bounds (%d)", index));
}

}  // namespace tastora
