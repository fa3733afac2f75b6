/*
 * Compares a layout's keys with one another and with what their kinds call for, and collects
 * whatever stands out as findings. It first learns which modifier kinds the layout has at all,
 * then takes each key by itself and against the keys after it. The collection is only read;
 * captions are compared as code-page text and turned into UTF-8 for the findings.
 */
#include "tastora/runtime/layouts/LayoutCheck.h"

#include "tastora/platform/core/CodePage.h"
#include "tastora/runtime/keys/KeyKinds.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora {

namespace {

std::string CaptionOf(const TKey& key) { return AnsiToUtf8(key.GetKeyCaption(klNormal)); }

std::string Name(const TKeyCollection& keys, int index) {
  return "key " + std::to_string(index) + " '" + CaptionOf(*keys.GetItem(index)) + "'";
}

// Edges that merely touch do not count: a key at left 0 with width 8 ends where one at left 8
// begins, and 8 < 8 is false.
bool Overlap(const TKey& a, const TKey& b) {
  return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() && a.Top() < b.Top() + b.Height() &&
         b.Top() < a.Top() + a.Height();
}

bool SameCaptions(const TKey& a, const TKey& b) {
  for (TKeyLevel level : {klNormal, klShift, klAltGr})
    if (a.GetKeyCaption(level) != b.GetKeyCaption(level)) return false;
  return true;
}

// Without this test, keys that show nothing would all be reported as having the same captions.
bool HasAnyCaption(const TKey& key) {
  for (TKeyLevel level : {klNormal, klShift, klAltGr})
    if (!key.GetKeyCaption(level).empty()) return true;
  return false;
}

bool HasKind(const TKeyCollection& keys, std::initializer_list<TKeyType> kinds) {
  for (const TKey* key : keys)
    for (TKeyType kind : kinds)
      if (key->KeyType() == kind) return true;
  return false;
}

}  // namespace

std::vector<TLayoutFinding> CheckLayout(const TKeyCollection& keys) {
  std::vector<TLayoutFinding> findings;
  const int count = keys.Count();
  auto add = [&](int index, std::string message) {
    findings.push_back({index, CaptionOf(*keys.GetItem(index)), std::move(message)});
  };
  // Both answers concern the whole layout, so they are found once, ahead of the loop.
  const bool reachesShift = HasKind(keys, {ktShift, ktCapsLock});
  const bool reachesAltGr = HasKind(keys, {ktAltGr});
  for (int i = 0; i < count; ++i) {
    const TKey& key = *keys.GetItem(i);
    // A key with neither width nor height gets one finding, which names the width.
    if (key.Width() == 0 || key.Height() == 0)
      add(i, std::string("has a ") + (key.Width() == 0 ? "width" : "height") + " of 0");
    if (key.Left() < 0 || key.Top() < 0)
      add(i, "stands at a negative position (left " + std::to_string(key.Left()) + ", top " +
                 std::to_string(key.Top()) + ")");
    const TKeyKind& kind = KeyKindOf(key.KeyType());
    if (kind.Values == kvLevels && key.GetKeyValue(klNormal).empty() && key.GetKeyValue(klShift).empty() &&
        key.GetKeyValue(klAltGr).empty())
      add(i, "is a character key with no value on any level");
    // A page key without a page returns to the keyboard's own keys.
    if (kind.Output == koPage && !key.GetKeyValue(klNormal).empty() && !IsShippedLayoutName(key.GetKeyValue(klNormal)))
      add(i, "shows the page '" + AnsiToUtf8(key.GetKeyValue(klNormal)) + "', which is no layout's name");
    if (!IsKeyType(key.KeyType())) add(i, "has the kind " + std::to_string(key.KeyType()) + ", which names no kind");
    // A Shift value equal to the Normal one is passed over: the key types that text without the
    // modifier too.
    if (!reachesShift && !key.GetKeyValue(klShift).empty() && key.GetKeyValue(klShift) != key.GetKeyValue(klNormal))
      add(i, "has a Shift value, but no Shift or Caps Lock key reaches it");
    if (!reachesAltGr && !key.GetKeyValue(klAltGr).empty() && key.GetKeyValue(klAltGr) != key.GetKeyValue(klNormal))
      add(i, "has an Alt Gr value, but no Alt Gr key reaches it");
    // Starting behind i names each pair once, under its lower index: keys 3 and 7 are reported at
    // key 3.
    for (int j = i + 1; j < count; ++j) {
      const TKey& other = *keys.GetItem(j);
      // Keys of size 0 have their own finding above; a key of width 0 strictly inside another
      // would otherwise still pass Overlap.
      if (key.Width() > 0 && key.Height() > 0 && other.Width() > 0 && other.Height() > 0 && Overlap(key, other))
        add(i, "overlaps " + Name(keys, j));
      // Modifiers come in pairs on many keyboards (two Shift keys) and look
      // alike on purpose.
      if (!IsModifierKind(key.KeyType()) && HasAnyCaption(key) && SameCaptions(key, other))
        add(i, "has the same captions on every level as " + Name(keys, j));
    }
  }
  return findings;
}

// Needs no collection, since the finding carries index and caption; the start matches what Name
// writes for the other key.
std::string FormatFinding(const TLayoutFinding& finding) {
  return "key " + std::to_string(finding.Index) + " '" + finding.Caption + "': " + finding.Message;
}

}  // namespace tastora
