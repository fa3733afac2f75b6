#pragma once
// LeakSanitizer's suppressions for memory that libraries below the platform
// keep until the process ends: fontconfig's patterns, held by the font map
// that Pango keeps per thread and never frees, and the D-Bus connection
// that SDL opens for a live window's screen saver and input methods. Every
// program of the project (tool, tests, benchmarks) states them once with
// TASTORA_LEAK_SUPPRESSIONS in its main file; the sanitizer runtime asks the
// program, not a library.
// AddressSanitizer's one: libxkbcommon-x11 copies the X server's atom names
// with strndup from replies that hold them unterminated, which the strict
// string checks of the test command take for an overflow.

#define TASTORA_LEAK_SUPPRESSIONS                              \
  extern "C" const char* __lsan_default_suppressions() {       \
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";    \
  }                                                            \
  extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; } \
  extern "C" const char* __asan_default_suppressions() { return "interceptor_via_lib:libxkbcommon-x11.so\n"; } \
  static_assert(true, "")
