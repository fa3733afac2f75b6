/*
 * Measures the character next to a byte position by having Pango analyse the whole text and taking
 * the nearest cursor position on the wanted side. Each call repeats that analysis, so its cost
 * grows with the text.
 */
#include "tastora/platform/core/Graphemes.h"

#include <pango/pango.h>

#include <vector>

#include "tastora/platform/core/CodePage.h"

namespace tastora {

namespace {

// Byte offsets of text's cursor positions, in order (0 and the length
// included); empty when text is not valid UTF-8.
std::vector<int> CursorOffsets(const std::string& text) {
  const char* start = text.c_str();
  const char* end = start + text.size();
  if (!g_utf8_validate(start, static_cast<gssize>(text.size()), nullptr)) return {};
  int chars = static_cast<int>(g_utf8_strlen(start, static_cast<gssize>(text.size())));
  // One entry per character and one for the end of the text.
  std::vector<PangoLogAttr> attrs(static_cast<size_t>(chars) + 1);
  pango_get_log_attrs(start, static_cast<int>(text.size()), -1, pango_language_get_default(), attrs.data(),
                      chars + 1);
  std::vector<int> offsets;
  int index = 0;
  for (const char* p = start;; p = g_utf8_next_char(p), ++index) {
    // An e with a combining accent (1 + 2 bytes) has no cursor position between the two, which
    // gives the offsets 0 and 3.
    if (attrs[static_cast<size_t>(index)].is_cursor_position || p == start || p == end)
      offsets.push_back(static_cast<int>(p - start));
    if (p >= end) break;
  }
  return offsets;
}

}  // namespace

int ClusterLengthAt(const std::string& text, int pos) {
  int length = CharLengthAt(text, pos);
  if (length == 0 || !IsUtf8CodePage()) return length;
  for (int offset : CursorOffsets(text))
    if (offset > pos) return offset - pos;
  // Reached for invalid UTF-8, whose offset list is empty.
  return length;
}

int ClusterLengthBefore(const std::string& text, int pos) {
  int length = CharLengthBefore(text, pos);
  if (length == 0 || !IsUtf8CodePage()) return length;
  std::vector<int> offsets = CursorOffsets(text);
  int before = -1;
  for (int offset : offsets) {
    // Stops with the last offset below pos: offsets 0, 3, 4 and pos 3 leave 0, so the length is 3.
    if (offset >= pos) break;
    before = offset;
  }
  return before >= 0 ? pos - before : length;
}

}  // namespace tastora
