/*
 * Builds a built-in desktop-style keyboard in code, key by key, into a collection that the caller
 * supplies. Positions are counted in layout units: the function row lies on top, the main block
 * below it, and the navigation block to the right. The Add functions all get their keys from
 * NewKey, which sets place, size and font, then fill in captions and values and hand the key to
 * the collection. Rows are laid from left to right, with the running left edge deciding how wide
 * the closing key of a row is.
 */
#include "apps/tastora/SampleLayout.h"

#include <initializer_list>
#include <string>

namespace tastora {

namespace {

// Layout units; a standard key is 8 x 8.
constexpr int kKey = kStandardKeyUnits;
// Equal to the key height, so rows touch without a gap.
constexpr int kRowPitch = kKey;
constexpr int kFunctionRowGap = 4;
// With 8-unit keys this is 8 + 4 = 12, and the five rows of the main block start at 12, 20, 28, 36
// and 44.
constexpr int kMainTop = kKey + kFunctionRowGap;
// The right edge, 120 units, to which the first four rows of the main block are filled and at
// which F12 ends.
constexpr int kMainWidth = 15 * kKey;
constexpr int kBlockGap = 4;
constexpr int kNavigationLeft = kMainWidth + kBlockGap;

constexpr const char* kTextFont = "MS Sans Serif";
constexpr const char* kSymbolFont = "Wingdings";
constexpr int kCharacterPoints = 12;
constexpr int kLabelPoints = 9;
constexpr int kSymbolPoints = 16;

// The glyph codes of the symbol font for the keys that show a symbol.
constexpr char kGlyphEnter = '\xC3';
constexpr char kGlyphLeft = '\xDF';
constexpr char kGlyphRight = '\xE0';
constexpr char kGlyphUp = '\xE1';
constexpr char kGlyphDown = '\xE2';
constexpr char kGlyphPageUp = '\xF1';
constexpr char kGlyphPageDown = '\xF2';

// One character key: what it types (and shows) at each level, as bytes of
// Windows-1252. An empty Alt Gr entry means the key has no third level.
struct TCharacterKey {
  const char* Normal;
  const char* Shift;
  const char* AltGr;
};

// Every key is one standard key high; only the width varies. The key is not in any collection yet,
// so each caller must pass it to AddKey.
TKey* NewKey(TKeyType kind, int left, int top, int width, const char* fontName, int points) {
  auto* key = new TKey(kind);
  key->SetLeft(left);
  key->SetTop(top);
  key->SetWidth(static_cast<TKeyWidth>(width));
  key->SetHeight(kKey);
  key->Font().SetName(fontName);
  key->Font().SetSize(points);
  return key;
}

// Sets caption and value alike at each level, so the key shows what it types.
void AddCharacterKey(TKeyCollection& keys, const TCharacterKey& c, int left, int top, int width = kKey) {
  TKey* key = NewKey(ktNormal, left, top, width, kTextFont, kCharacterPoints);
  // Indexed by TKeyLevel below, so the order here must match the enumeration from klNormal to
  // klAltGr.
  const char* levels[3] = {c.Normal, c.Shift, c.AltGr};
  for (int level = klNormal; level <= klAltGr; ++level) {
    key->SetKeyCaption(static_cast<TKeyLevel>(level), levels[level]);
    key->SetKeyValue(static_cast<TKeyLevel>(level), levels[level]);
  }
  keys.AddKey(key);
}

// A key of another kind: only its normal caption shows.
void AddLabelKey(TKeyCollection& keys, TKeyType kind, const std::string& caption, int left, int top,
                 int width = kKey) {
  TKey* key = NewKey(kind, left, top, width, kTextFont, kLabelPoints);
  // No key value is set here: what such a key does rests on its kind.
  key->SetKeyCaption(klNormal, caption);
  keys.AddKey(key);
}

// The glyph code stands for its symbol only in the symbol font, so font and caption are set
// together here.
void AddSymbolKey(TKeyCollection& keys, TKeyType kind, char glyph, int left, int top, int width = kKey) {
  TKey* key = NewKey(kind, left, top, width, kSymbolFont, kSymbolPoints);
  key->SetKeyCaption(klNormal, std::string(1, glyph));
  keys.AddKey(key);
}

// Character keys from left, one standard key each; returns the next left.
int AddCharacterRow(TKeyCollection& keys, std::initializer_list<TCharacterKey> row, int left, int top) {
  for (const auto& c : row) {
    AddCharacterKey(keys, c, left, top);
    left += kKey;
  }
  // For 13 keys from 0 this is 104, where the caller puts the key that closes the row.
  return left;
}

void AddFunctionRow(TKeyCollection& keys) {
  AddLabelKey(keys, ktEscape, "Esc", 0, 0);
  // F1..F12 in three groups of four, spaced as on a desktop keyboard.
  constexpr int kGroupLeft[3] = {2 * kKey, 6 * kKey + 4, 11 * kKey};
  for (int f = 0; f < 12; ++f) {
    std::string name = "F" + std::to_string(f + 1);
    // The quotient picks the group and the remainder the place in it: F6 has f = 5, so it is
    // second in the group at 52 and lands at 60. The groups start at 16, 52 and 88, with 4 units
    // between them.
    TKey* key = NewKey(ktFunction, kGroupLeft[f / 4] + (f % 4) * kKey, 0, kKey, kTextFont, kLabelPoints);
    // All levels get the same name, so Shift or Alt Gr does not change what the key shows or its
    // value.
    for (int level = klNormal; level <= klAltGr; ++level) {
      key->SetKeyCaption(static_cast<TKeyLevel>(level), name);
      key->SetKeyValue(static_cast<TKeyLevel>(level), name);
    }
    keys.AddKey(key);
  }
}

// Each of the first four rows ends with a key that takes whatever width is left up to kMainWidth.
// Adding or removing a character key therefore resizes that last key, and the row must leave room
// for it.
void AddMainBlock(TKeyCollection& keys) {
  int top = kMainTop;
  int left = AddCharacterRow(keys,
                             {{"`", "~", ""},
                              {"1", "!", "\xA1"},
                              {"2", "@", "\xB2"},
                              {"3", "#", "\xB3"},
                              {"4", "$", "\xA4"},
                              {"5", "%", "\x80"},
                              {"6", "^", "\xBC"},
                              {"7", "&", "\xBD"},
                              {"8", "*", "\xBE"},
                              {"9", "(", "\x91"},
                              {"0", ")", "\x92"},
                              {"-", "_", "\xA5"},
                              {"=", "+", "\xD7"}},
                             0, top);
  // The 13 character keys end at 104, which leaves 16 units, two standard keys.
  AddLabelKey(keys, ktBackspace, "Backspace", left, top, kMainWidth - left);

  top += kRowPitch;
  AddLabelKey(keys, KtTab, "Tab", 0, top, 12);
  left = AddCharacterRow(keys,
                         {{"q", "Q", "\xE4"},
                          {"w", "W", "\xE5"},
                          {"e", "E", "\xE9"},
                          {"r", "R", "\xAE"},
                          {"t", "T", "\xFE"},
                          {"y", "Y", "\xFC"},
                          {"u", "U", "\xFA"},
                          {"i", "I", "\xED"},
                          {"o", "O", "\xF3"},
                          {"p", "P", "\xF6"},
                          {"[", "{", "\xAB"},
                          {"]", "}", "\xBB"}},
                         12, top);
  // Tab and 12 character keys end at 108, so this character key is 12 wide instead of 8.
  AddCharacterKey(keys, {"\\", "|", "\xAC"}, left, top, kMainWidth - left);

  top += kRowPitch;
  AddLabelKey(keys, ktCapsLock, "Caps Lock", 0, top, 14);
  left = AddCharacterRow(keys,
                         {{"a", "A", "\xE1"},
                          {"s", "S", "\xDF"},
                          {"d", "D", "\xF0"},
                          {"f", "F", ""},
                          {"g", "G", ""},
                          {"h", "H", ""},
                          {"j", "J", ""},
                          {"k", "K", ""},
                          {"l", "L", "\xF8"},
                          {";", ":", "\xB6"},
                          {"'", "\"", "\xB4"}},
                         14, top);
  // Caps Lock and 11 character keys end at 102, leaving 18 units for Enter.
  AddSymbolKey(keys, ktEnter, kGlyphEnter, left, top, kMainWidth - left);

  top += kRowPitch;
  AddLabelKey(keys, ktShift, "Shift", 0, top, 18);
  left = AddCharacterRow(keys,
                         {{"z", "Z", "\xE6"},
                          {"x", "X", ""},
                          {"c", "C", "\xA9"},
                          {"v", "V", ""},
                          {"b", "B", ""},
                          {"n", "N", "\xF1"},
                          {"m", "M", "\xB5"},
                          {",", "<", "\xE7"},
                          {".", ">", ""},
                          {"/", "?", "\xBF"}},
                         18, top);
  // The left Shift and ten character keys end at 98, so the right Shift is 22 wide, wider than its
  // twin.
  AddLabelKey(keys, ktShift, "Shift", left, top, kMainWidth - left);

  // The space bar types a blank at every level and shows none.
  top += kRowPitch;
  constexpr int kSpaceLeft = 2 * kKey;
  constexpr int kSpaceWidth = 10 * kKey;
  // Empty texts keep the captions blank; the loop below then replaces only the values.
  AddCharacterKey(keys, {"", "", ""}, kSpaceLeft, top, kSpaceWidth);
  // Fetches the space bar as the last key added, so this must stay ahead of the Alt Gr key.
  TKey* space = keys.GetItem(keys.Count() - 1);
  for (int level = klNormal; level <= klAltGr; ++level) space->SetKeyValue(static_cast<TKeyLevel>(level), " ");
  AddLabelKey(keys, ktAltGr, "Alt Gr", kSpaceLeft + kSpaceWidth, top, 12);
}

// Three columns at 124, 132 and 140, sharing the row positions of the main block so that the keys
// line up with it.
void AddNavigationBlock(TKeyCollection& keys) {
  const int col[3] = {kNavigationLeft, kNavigationLeft + kKey, kNavigationLeft + 2 * kKey};
  int top = kMainTop;
  AddLabelKey(keys, ktInsert, "Insert", col[0], top);
  AddLabelKey(keys, ktHome, "Home", col[1], top);
  AddSymbolKey(keys, ktPageUp, kGlyphPageUp, col[2], top);
  top += kRowPitch;
  AddLabelKey(keys, ktDelete, "Delete", col[0], top);
  AddLabelKey(keys, ktEnd, "End", col[1], top);
  AddSymbolKey(keys, ktPageDown, kGlyphPageDown, col[2], top);

  // The arrows sit on the two bottom rows, an inverted T.
  top = kMainTop + 3 * kRowPitch;
  // Up stands at 36, level with the Shift row, and the other three at 44, level with the space
  // bar. The row at 28 stays empty.
  AddSymbolKey(keys, ktUp, kGlyphUp, col[1], top);
  top += kRowPitch;
  AddSymbolKey(keys, ktLeft, kGlyphLeft, col[0], top);
  AddSymbolKey(keys, ktDown, kGlyphDown, col[1], top);
  AddSymbolKey(keys, ktRight, kGlyphRight, col[2], top);
}

}  // namespace

// Does not clear the collection first, so a caller who wants the sample alone must pass an empty
// one.
void BuildSampleLayout(TKeyCollection& keys) {
  AddFunctionRow(keys);
  AddMainBlock(keys);
  AddNavigationBlock(keys);
}

}  // namespace tastora
