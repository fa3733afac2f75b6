#pragma once

#include <string>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// Bytes of the whole character (the grapheme cluster a person sees as one:
/// e with a combining accent, an emoji with its skin tone or its joined
/// parts, a flag, a Hangul syllable of jamo) that starts at pos, and of the
/// one that ends just before pos. Under the UTF-8 code page the boundaries
/// are Pango's cursor positions; in a single-byte code page each byte is a
/// character. 0 at the ends of the text. Text that is not valid UTF-8 steps
/// one character (a stray byte alone) at a time, as CharLengthAt does.
int ClusterLengthAt(const std::string& text, int pos);
int ClusterLengthBefore(const std::string& text, int pos);

}  // namespace tastora

TASTORA_API_END
