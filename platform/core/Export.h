#pragma once
// Symbol visibility. The libraries are built with hidden visibility: they
// export what their public headers declare and nothing else. Every public
// header wraps its declarations in TASTORA_API_BEGIN ... TASTORA_API_END;
// what a source file keeps to itself stays inside its library.
//
// One copy of a class's type information, of an inline function's static
// and of a template's statics then serves every library and plug-in that
// includes the header.

// Marks a single symbol that a library exports, such as a plug-in's entry.
#define TASTORA_EXPORT __attribute__((visibility("default")))

#define TASTORA_API_BEGIN _Pragma("GCC visibility push(default)")
#define TASTORA_API_END _Pragma("GCC visibility pop")
