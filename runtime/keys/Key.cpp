/*
 * Keeps the state of one key and passes changes on to the control bound to it. Most setters store
 * the value first and then hand it to the control, if there is one; AssignControl copies the whole
 * state at binding, and UpdateControl does so again. Captions and fonts edited in place do not
 * reach the control until UpdateControl runs. Fonts are shared between keys, and the use count of
 * the pointer decides whether a change needs a copy first.
 */
#include "tastora/runtime/keys/Key.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "tastora/runtime/keys/KeyControl.h"

namespace tastora {

namespace {
// Layout units to pixels. Positions from a file may lie anywhere in the
// 32-bit range: the pixel value is the nearest that an int holds.
int ToPixels(int units) {
  // The product is formed in 64 bits because it can leave the int range: at 4 pixels a unit,
  // 600000000 units make 2400000000, which is clamped to 2147483647.
  int64_t pixels = int64_t{units} * kPixelsPerUnit;
  return static_cast<int>(std::clamp<int64_t>(pixels, INT_MIN, INT_MAX));
}


// The font of every new key, until it is changed.
const std::shared_ptr<TFont>& NewKeyFont() {
  // This static holds a reference itself, so the count is at least 2 while any key uses the font,
  // and no key ever edits it in place.
  static const std::shared_ptr<TFont> font = std::make_shared<TFont>();
  return font;
}

std::shared_ptr<TFont> CopyOf(const TFont& font) {
  auto copy = std::make_shared<TFont>();
  copy->Assign(font);
  return copy;
}
}  // namespace

TKey::TKey(TKeyType aKeyType) : FKeyType(aKeyType), FFont(NewKeyFont()) {}

TKey::~TKey() = default;

// The captions stay. Since page and function keys lose their values here too, set the kind before
// the values.
void TKey::SetKeyType(TKeyType value) {
  FKeyType = value;
  if (value != ktNormal)
    for (auto& v : FValues) v.Clear();
}

// With three keys on one font, the first to call this gets a copy and the other two keep the old
// object. A plain read through a non-const key picks this overload too and makes the same copy.
TFont& TKey::Font() {
  if (FFont.use_count() > 1) FFont = CopyOf(*FFont);
  return *FFont;
}

// The font must not be nil, as the other methods dereference it unchecked.
void TKey::ShareFont(std::shared_ptr<TFont> font) {
  FFont = std::move(font);
  if (Control != nullptr) Control->Font().Assign(*FFont);
}

const std::vector<std::string>& TKey::Alternates() const {
  static const std::vector<std::string> kNone;
  return FAlternates ? *FAlternates : kNone;
}

// An empty list frees the vector, so the key costs no more than one that never had alternates.
void TKey::SetAlternates(std::vector<std::string> value) {
  if (value.empty()) FAlternates.reset();
  else FAlternates = std::make_unique<std::vector<std::string>>(std::move(value));
}

void TKey::SetTop(int value) {
  FTop = value;
  if (Control != nullptr) Control->SetTop(ToPixels(value));
}

void TKey::SetLeft(int value) {
  FLeft = value;
  if (Control != nullptr) Control->SetLeft(ToPixels(value));
}

void TKey::SetWidth(TKeyWidth value) {
  FWidth = value;
  if (Control != nullptr) Control->SetWidth(ToPixels(value));
}

void TKey::SetHeight(TKeyHeight value) {
  FHeight = value;
  if (Control != nullptr) Control->SetHeight(ToPixels(value));
}

void TKey::SetVisible(bool value) {
  FVisible = value;
  if (Control != nullptr) Control->SetVisible(value);
}

void TKey::SetEnabled(bool value) {
  FEnabled = value;
  if (Control != nullptr) Control->SetEnabled(value);
}

void TKey::SetFont(const TFont& value) {
  // A font of the key's own keeps its object; a shared one is left to the
  // other keys.
  if (FFont.use_count() == 1) FFont->Assign(value);
  else if (!FFont->SameAs(value)) FFont = CopyOf(value);
  // The control has a font object of its own, so it takes the value in either case above.
  if (Control != nullptr) Control->Font().Assign(value);
}

// Links both ways, so aControl must not be nil. The text is the caption of klNormal, whatever
// level is in force.
void TKey::AssignControl(TKeyControl* aControl) {
  Control = aControl;
  aControl->Key = this;
  aControl->SetTop(ToPixels(FTop));
  aControl->SetLeft(ToPixels(FLeft));
  aControl->SetWidth(FWidth * kPixelsPerUnit);
  aControl->SetHeight(FHeight * kPixelsPerUnit);
  aControl->SetEnabled(FEnabled);
  aControl->SetVisible(FVisible);
  aControl->Font().Assign(*FFont);
  aControl->SetText(FCaptions[klNormal].Str());
}

void TKey::UpdateControl() {
  if (Control == nullptr) return;
  Control->SetTop(ToPixels(FTop));
  Control->SetLeft(ToPixels(FLeft));
  Control->SetWidth(FWidth * kPixelsPerUnit);
  Control->SetHeight(FHeight * kPixelsPerUnit);
  Control->SetEnabled(FEnabled);
  Control->SetVisible(FVisible);
  Control->SetText(FCaptions[klNormal].Str());
  Control->Font().Assign(*FFont);
}

}  // namespace tastora
