#pragma once
// The JSON form of a layout: UTF-8 text, one object per key with named
// fields, described by the schema tastora-layout.schema.json that ships with
// the layouts:
//
//   {
//     "keys": [
//       {"kind": "ktNormal", "left": 0, "top": 8, "width": 8, "height": 8,
//        "caption": {"normal": "a", "shift": "A", "altGr": ""},
//        "value": {"normal": "a", "shift": "A", "altGr": ""},
//        "visible": true, "enabled": true,
//        "font": {"name": "MS Sans Serif", "size": 8, "color": "clWindowText", "style": []}}
//     ]
//   }
//
// A field left out takes the value of a new key. Texts are converted from
// and to the active code page; a layout file converted to JSON and back is
// the same bytes.

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// The JSON of a key layout stream. A string whose bytes are no text of the
/// active code page raises EConvertError naming the key (the text form
/// keeps such bytes).
std::string KeyLayoutToJson(const std::string& bytes);

/// The key layout stream of JSON text. Text that is no layout raises
/// EParserError naming the line and the key; a character that the active
/// code page cannot hold raises EConvertError naming the key and every such
/// character.
std::string KeyLayoutFromJson(const std::string& json);

/// The key layout stream of JSON text, with each key's own "alternates"
/// (as KeyAlternatesOfJson gives them) from the same read. Raises as
/// KeyLayoutFromJson does.
std::string KeyLayoutFromJson(const std::string& json, std::vector<std::vector<std::string>>& alternates);

/// Each key's own "alternates" of JSON text (code-page strings; empty for a
/// key without), in the order of the keys; the stream has no place for
/// them. Raises as KeyLayoutFromJson does.
std::vector<std::vector<std::string>> KeyAlternatesOfJson(const std::string& json);

/// True when the text looks like JSON (its first non-blank is '{').
bool LooksLikeJson(const std::string& text);

}  // namespace tastora

TASTORA_API_END
