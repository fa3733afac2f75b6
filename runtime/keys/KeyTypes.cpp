#include "tastora/runtime/keys/KeyTypes.h"

namespace tastora {

namespace {
constexpr std::array<const char*, kKeyTypeCount> kNames = {
    "ktNormal", "ktShift",  "ktCapsLock", "ktEscape", "ktAltGr",  "ktEnter", "KtTab",
    "ktBackspace", "ktInsert", "ktDelete", "ktHome", "ktEnd",  "ktPageUp", "ktPageDown",
    "ktLeft",   "ktRight",  "ktUp",       "ktDown",   "ktFunction"};
constexpr std::array<const char*, kKeyTypeCount> kLabels = {
    "Normal", "Shift",   "Caps Lock", "Escape",    "Alt Gr", "Enter", "Tabulator",
    "Backspace", "Insert", "Delete",  "Home",      "End",    "Page Up", "Page Down",
    "Left",   "Right",   "Up",        "Down",      "Function [ F1 - F12 ]"};
}  // namespace

std::string KeyTypeName(TKeyType kind) { return kind < kKeyTypeCount ? kNames[kind] : ""; }

std::string KeyTypeLabel(TKeyType kind) { return kind < kKeyTypeCount ? kLabels[kind] : ""; }

bool KeyTypeFromName(const std::string& name, TKeyType& kind) {
  for (int i = 0; i < kKeyTypeCount; ++i)
    if (name == kNames[static_cast<size_t>(i)]) {
      kind = static_cast<TKeyType>(i);
      return true;
    }
  return false;
}

std::string KeyLevelName(TKeyLevel level) {
  switch (level) {
    case klNormal: return "klNormal";
    case klShift: return "klShift";
    case klAltGr: return "klAltGr";
  }
  return "";
}

}  // namespace tastora
