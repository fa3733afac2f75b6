#include "tastora/runtime/layouts/LayoutGeometry.h"

#include <cstdio>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/runtime/keys/KeyKinds.h"

namespace tastora {

namespace {

constexpr int K = kStandardKeyUnits;
// The function row stands apart from the main block, as on the keyboard.
constexpr int kMain = K + 4;
constexpr int kNav = 15 * K + 4;

void AddRow(std::vector<TKeySlot>& slots, const char* prefix, int first, int last, int left, int top, int width) {
  for (int i = first; i <= last; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "%s%02d", prefix, i);
    slots.push_back({name, ktNormal, "", left, top, width, width});
    left += width;
  }
}

// The main block of the ISO keyboard, rows E (digits) to A (space), from
// top; u is the width of one key.
void AddMainBlock(std::vector<TKeySlot>& slots, int top, int u, bool touch) {
  const int tab = u * 3 / 2, caps = u * 7 / 4, lsgt = u, lshift = u * 5 / 4;
  const int row = u;
  slots.push_back({"TLDE", ktNormal, "", 0, top, u, row});
  AddRow(slots, "AE", 1, 12, u, top, u);
  slots.push_back(KindSlot("BKSP", ktBackspace, 13 * u, top, 15 * u - 13 * u, row));
  top += row;
  slots.push_back(KindSlot("TAB", KtTab, 0, top, tab, row));
  AddRow(slots, "AD", 1, 12, tab, top, u);
  // The tall Enter takes rows D and C, as wide as its lower part.
  const int enterLeft = caps + 12 * u;
  slots.push_back(KindSlot("RTRN", ktEnter, enterLeft, top, 15 * u - enterLeft, 2 * row));
  top += row;
  slots.push_back(KindSlot("CAPS", ktCapsLock, 0, top, caps, row));
  AddRow(slots, "AC", 1, 11, caps, top, u);
  slots.push_back({"BKSL", ktNormal, "", caps + 11 * u, top, u, row});
  top += row;
  slots.push_back(KindSlot("LFSH", ktShift, 0, top, lshift, row));
  slots.push_back({"LSGT", ktNormal, "", lshift, top, lsgt, row});
  AddRow(slots, "AB", 1, 10, lshift + lsgt, top, u);
  const int rshift = lshift + lsgt + 10 * u;
  slots.push_back(KindSlot("RTSH", ktShift, rshift, top, 15 * u - rshift, row));
  top += row;
  // The space bar and the Alt Gr key on its right, as on the sample
  // keyboard; touch keyboards add the arrows left and right.
  const int spaceLeft = u * 2;
  const int spaceWidth = touch ? u * 8 : u * 10;
  // Left of the space bar, the page key to the symbols and digits.
  TKeySlot page = KindSlot("PAGE", ktPage, 0, top, spaceLeft, row);
  page.Value = kSymbolsPage;
  slots.push_back(page);
  slots.push_back({"SPCE", ktNormal, "", spaceLeft, top, spaceWidth, row});
  slots.push_back(KindSlot("RALT", ktAltGr, spaceLeft + spaceWidth, top, u * 3 / 2, row));
  if (touch) {
    int left = spaceLeft + spaceWidth + u * 3 / 2 + u / 2;
    slots.push_back(KindSlot("LEFT", ktLeft, left, top, u, row));
    slots.push_back(KindSlot("RGHT", ktRight, left + u, top, u, row));
  }
}

std::vector<TKeySlot> Pc105() {
  std::vector<TKeySlot> slots;
  slots.push_back(KindSlot("ESC", ktEscape, 0, 0, K, K));
  // F1..F12 in three groups of four.
  const int group[3] = {2 * K, 6 * K + 4, 11 * K};
  for (int f = 0; f < 12; ++f) {
    char name[8];
    std::snprintf(name, sizeof name, "FK%02d", f + 1);
    slots.push_back({name, ktFunction, "F" + std::to_string(f + 1), group[f / 4] + (f % 4) * K, 0, K, K});
  }
  AddMainBlock(slots, kMain, K, false);
  const int col[3] = {kNav, kNav + K, kNav + 2 * K};
  slots.push_back(KindSlot("INS", ktInsert, col[0], kMain, K, K));
  slots.push_back(KindSlot("HOME", ktHome, col[1], kMain, K, K));
  slots.push_back(KindSlot("PGUP", ktPageUp, col[2], kMain, K, K));
  slots.push_back(KindSlot("DELE", ktDelete, col[0], kMain + K, K, K));
  slots.push_back(KindSlot("END", ktEnd, col[1], kMain + K, K, K));
  slots.push_back(KindSlot("PGDN", ktPageDown, col[2], kMain + K, K, K));
  slots.push_back(KindSlot("UP", ktUp, col[1], kMain + 3 * K, K, K));
  slots.push_back(KindSlot("LEFT", ktLeft, col[0], kMain + 4 * K, K, K));
  slots.push_back(KindSlot("DOWN", ktDown, col[1], kMain + 4 * K, K, K));
  slots.push_back(KindSlot("RGHT", ktRight, col[2], kMain + 4 * K, K, K));
  return slots;
}

std::vector<TKeySlot> Touch() {
  std::vector<TKeySlot> slots;
  // Keys of 12 units: half again as large as the desktop's, for fingers.
  AddMainBlock(slots, 0, 12, true);
  return slots;
}

}  // namespace

TKeySlot KindSlot(const std::string& name, TKeyType kind, int left, int top, int width, int height) {
  const TKeyKind& k = KeyKindOf(kind);
  return {name, kind, *k.Symbol ? k.Symbol : k.Caption, left, top, width, height, static_cast<char>(k.Glyph)};
}

const std::vector<TKeySlot>& LayoutGeometry(const std::string& name) {
  static const std::vector<TKeySlot> pc105 = Pc105();
  static const std::vector<TKeySlot> touch = Touch();
  if (name == "pc105") return pc105;
  if (name == "touch") return touch;
  throw Exception("no geometry is named '" + name + "' (pc105 or touch)");
}

std::vector<std::string> LayoutGeometryNames() { return {"pc105", "touch"}; }

}  // namespace tastora
