/*
 * Converts every imported key before the first one is added: finished keys wait in a local list
 * while complaints gather in one text, and the collection is touched only if no key had a problem.
 * Character keys are checked level by level against the code page; the other kinds take their
 * caption, or a symbol glyph in its place, from the slot.
 */
#include "tastora/runtime/layouts/ImportedKeys.h"

#include <algorithm>
#include <memory>

#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"

namespace tastora {

namespace {

// Quotes each character and joins them with commas, so ä and ö give 'ä', 'ö'.
std::string ListOf(const std::vector<std::string>& characters) {
  std::string list;
  for (const std::string& c : characters) list += (list.empty() ? "'" : ", '") + c + "'";
  return list;
}

std::unique_ptr<TKey> NewKey(const TKeySlot& slot, const char* font, int points) {
  auto key = std::make_unique<TKey>(slot.Kind);
  key->SetLeft(slot.Left);
  key->SetTop(slot.Top);
  key->SetWidth(static_cast<TKeyWidth>(slot.Width));
  key->SetHeight(static_cast<TKeyHeight>(slot.Height));
  key->Font().SetName(font);
  key->Font().SetSize(points);
  return key;
}

// The plain, the no-break and the narrow no-break space: such a key shows an empty caption but
// keeps its value.
bool IsBlank(const std::string& utf8) { return utf8 == " " || utf8 == "\u00A0" || utf8 == "\u202F"; }

// Characters that draw nothing show their abbreviation instead.
std::string CaptionOf(const std::string& utf8) {
  static const struct {
    const char* Character;
    const char* Caption;
  } kInvisible[] = {{"\u200C", "ZWNJ"}, {"\u200D", "ZWJ"}, {"\u200E", "LRM"}, {"\u200F", "RLM"}, {"\u00AD", "SHY"}};
  if (IsBlank(utf8)) return "";
  for (const auto& c : kInvisible)
    if (utf8 == c.Character) return c.Caption;
  return utf8;
}

}  // namespace

void AddImportedKeys(const std::vector<TImportedKey>& imported, TKeyCollection& keys,
                     std::vector<std::string>* leftOut) {
  std::vector<std::unique_ptr<TKey>> made;
  std::string problems;
  int problemKeys = 0;
  for (const TImportedKey& k : imported) {
    const TKeySlot& slot = k.Slot;
    std::unique_ptr<TKey> key;
    std::vector<std::string> missing;
    if (slot.Kind == ktNormal) {
      key = NewKey(slot, kImportTextFont, kImportCharacterPoints);
      for (TKeyLevel level : {klNormal, klShift, klAltGr}) {
        const std::string& text = k.Texts[level];
        std::vector<std::string> lacking = MissingInCodePage(text);
        // The Normal level is excluded here, so a character lacking there counts as a problem even
        // with leftOut given.
        if (!lacking.empty() && leftOut != nullptr && level != klNormal) {
          // The collection does not grow during this loop, so its count plus the keys made so far
          // is this key's later index: 10 present and 3 made give key 13.
          leftOut->push_back("key " + std::to_string(keys.Count() + static_cast<int>(made.size())) + " (" +
                             slot.Name + ", '" + k.Texts[klNormal] + "'): " + ListOf(lacking) + " at " +
                             (level == klShift ? "Shift" : "Alt Gr") + ", which the code page " + AnsiCodePage() +
                             " cannot hold");
          // The level stays without value and caption.
          continue;
        }
        // A character that several levels lack is named once per key.
        for (const std::string& c : lacking)
          if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
        // From the first lacking character on, the key is no longer filled, but its later levels
        // are still examined for the message.
        if (!missing.empty()) continue;
        // The caption needs no check of its own: it is this same text, empty, or a plain ASCII
        // abbreviation.
        std::string bytes = Utf8ToAnsi(text);
        key->SetKeyValue(level, bytes);
        key->SetKeyCaption(level, Utf8ToAnsi(CaptionOf(text)));
      }
    } else if (slot.Glyph != 0 && !MissingInCodePage(slot.Caption).empty()) {
      // The glyph is a byte of the symbol font, not text, and goes in unconverted.
      key = NewKey(slot, kImportSymbolFont, kImportSymbolPoints);
      key->SetKeyCaption(klNormal, std::string(1, slot.Glyph));
    } else {
      key = NewKey(slot, kImportTextFont, slot.Glyph != 0 ? kImportCharacterPoints : kImportLabelPoints);
      key->SetKeyCaption(klNormal, Utf8ToAnsi(slot.Caption));
      key->SetKeyValue(klNormal, slot.Value);
      // Function keys raise their name as the key event's value.
      if (slot.Kind == ktFunction)
        for (TKeyLevel level : {klNormal, klShift, klAltGr}) {
          key->SetKeyCaption(level, slot.Caption);
          key->SetKeyValue(level, slot.Caption);
        }
    }
    if (!missing.empty()) {
      ++problemKeys;
      problems += "\n  key " + std::to_string(keys.Count() + static_cast<int>(made.size())) + " (" + slot.Name +
                  ", '" + k.Texts[klNormal] + "'): no " + ListOf(missing);
    }
    // A key with problems is kept too, or the numbers of the keys after it would be too low.
    made.push_back(std::move(key));
  }
  if (problemKeys > 0)
    throw EConvertError("the code page " + AnsiCodePage() + " cannot hold the characters of " +
                        std::to_string(problemKeys) + (problemKeys == 1 ? " key:" : " keys:") + problems +
                        "\n(choose a code page that holds them, for example --codepage UTF-8)");
  for (auto& key : made) keys.AddKey(key.release());
}

}  // namespace tastora
