/*
 * Holds what sets the kinds of key apart in one constant table and answers questions from it. A
 * kind is the index of its own row, so the order of the rows matters and is checked when
 * compiling. KeyKindOf is the lookup that also accepts values outside the enum, and KindRepeats
 * builds on it to decide whether a held key repeats. A new kind needs its row at its place in
 * TKeyType and a matching kKeyTypeCount.
 */
#include "tastora/runtime/keys/KeyKinds.h"

#include "tastora/platform/controls/Messages.h"

namespace tastora {

namespace {

// clang-format off
constexpr std::array<TKeyKind, kKeyTypeCount> kKinds = {{
  // kind        name           label                    caption      symbol    glyph output       code       modifier repeat       values    level captions
  {ktNormal,    "ktNormal",    "Normal",                "",          "",       0,    koValue,     0,         false, krCharacter, kvLevels, true},
  {ktShift,     "ktShift",     "Shift",                 "Shift",     "",       0,    koNone,      0,         true,  krNever,     kvNone,   false},
  {ktCapsLock,  "ktCapsLock",  "Caps Lock",             "Caps Lock", "",       0,    koNone,      0,         true,  krNever,     kvNone,   false},
  {ktEscape,    "ktEscape",    "Escape",                "Esc",       "",       0,    koKeyDown,   VK_ESCAPE, false, krNever,     kvNone,   false},
  {ktAltGr,     "ktAltGr",     "Alt Gr",                "Alt Gr",    "",       0,    koNone,      0,         true,  krNever,     kvNone,   false},
  {ktEnter,     "ktEnter",     "Enter",                 "Enter",     "\u21B5", 0xC3, koCharacter, VK_RETURN, false, krNever,     kvNone,   false},
  {KtTab,       "KtTab",       "Tabulator",             "Tab",       "",       0,    koCharacter, VK_TAB,    false, krNever,     kvNone,   false},
  {ktBackspace, "ktBackspace", "Backspace",             "Backspace", "",       0,    koCharacter, VK_BACK,   false, krAlways,    kvNone,   false},
  {ktInsert,    "ktInsert",    "Insert",                "Insert",    "",       0,    koKeyDown,   VK_INSERT, false, krNever,     kvNone,   false},
  {ktDelete,    "ktDelete",    "Delete",                "Delete",    "",       0,    koKeyDown,   VK_DELETE, false, krAlways,    kvNone,   false},
  {ktHome,      "ktHome",      "Home",                  "Home",      "",       0,    koKeyDown,   VK_HOME,   false, krNever,     kvNone,   false},
  {ktEnd,       "ktEnd",       "End",                   "End",       "",       0,    koKeyDown,   VK_END,    false, krNever,     kvNone,   false},
  {ktPageUp,    "ktPageUp",    "Page Up",               "Page Up",   "\u21DE", 0xF1, koKeyDown,   VK_PRIOR,  false, krNever,     kvNone,   false},
  {ktPageDown,  "ktPageDown",  "Page Down",             "Page Down", "\u21DF", 0xF2, koKeyDown,   VK_NEXT,   false, krNever,     kvNone,   false},
  {ktLeft,      "ktLeft",      "Left",                  "Left",      "\u2190", 0xDF, koKeyDown,   VK_LEFT,   false, krAlways,    kvNone,   false},
  {ktRight,     "ktRight",     "Right",                 "Right",     "\u2192", 0xE0, koKeyDown,   VK_RIGHT,  false, krAlways,    kvNone,   false},
  {ktUp,        "ktUp",        "Up",                    "Up",        "\u2191", 0xE1, koKeyDown,   VK_UP,     false, krAlways,    kvNone,   false},
  {ktDown,      "ktDown",      "Down",                  "Down",      "\u2193", 0xE2, koKeyDown,   VK_DOWN,   false, krAlways,    kvNone,   false},
  {ktFunction,  "ktFunction",  "Function [ F1 - F12 ]", "",          "",       0,    koNone,      0,         false, krNever,     kvNone,   true},
  {ktCtrl,      "ktCtrl",      "Ctrl",                  "Ctrl",      "",       0,    koNone,      0,         true,  krNever,     kvNone,   false},
  {ktPage,      "ktPage",      "Page",                  "?123",      "",       0,    koPage,      0,         false, krNever,     kvNormal, false},
}};
// clang-format on

constexpr TKeyKind kNoKind{ktNormal, "", "", "", "", 0, koNone, 0, false, krNever, kvNone, false};

// Compares the Kind in each row with the row's index: ktShift stands in row 1, so its value must
// be 1. Rows missing at the end are caught as well, because the array fills them with Kind 0,
// which fits row 0 alone.
constexpr bool InOrder() {
  for (int i = 0; i < kKeyTypeCount; ++i)
    if (kKinds[static_cast<size_t>(i)].Kind != i) return false;
  return true;
}
// Stops the build instead of letting a lookup return a neighbour's row: with the rows of ktLeft
// and ktRight swapped, the Left key would send VK_RIGHT.
static_assert(InOrder(), "the table of kinds stands in the order of TKeyType");

}  // namespace

const std::array<TKeyKind, kKeyTypeCount>& KeyKinds() { return kKinds; }

// A kind out of range would index past the table, so it gets the neutral row: no output, no key
// code, no repeat. That row's Kind reads ktNormal, so an unknown kind cannot be told by it. Both
// results are static, and the reference stays valid.
const TKeyKind& KeyKindOf(TKeyType kind) { return IsKeyType(kind) ? kKinds[kind] : kNoKind; }

// The value and the setting count for ktNormal alone, the one kind with krCharacter. With
// repeatCharacters false, "a" does not repeat but " " does; ktBackspace repeats either way, and
// ktEnter does not even with the setting on.
bool KindRepeats(TKeyType kind, const std::string& value, bool repeatCharacters) {
  switch (KeyKindOf(kind).Repeat) {
    case krAlways: return true;
    // The value must be exactly one space; two spaces follow the setting like other text.
    case krCharacter: return repeatCharacters || value == " ";
    case krNever: return false;
  }
  // Reached only by a rule outside the three cases; the switch has no default label, so a compiler
  // can warn when a new rule is not handled.
  return false;
}

}  // namespace tastora
