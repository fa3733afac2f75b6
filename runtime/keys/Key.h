#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Object.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/graphics/Font.h"
#include "tastora/runtime/keys/KeyTypes.h"
#include "tastora/runtime/keys/ShortText.h"

TASTORA_API_BEGIN

namespace tastora {

class TKeyControl;

/// One key of a layout: its kind, captions and values per key level,
/// position and size in layout units, visibility, enabled state and font. It
/// mirrors every change to the key control that shows it.
///
/// A layout may hold a million keys, so a key is small: its texts lie inside
/// it while they are short, its font is shared with the other keys of the
/// same font until one of them changes it, and what few keys have (their
/// own alternates) lies apart.
class TKey : public TObject {
  TASTORA_CLASS(TKey, TObject)
 public:
  explicit TKey(TKeyType aKeyType);
  /// Frees the font; the control is not freed, and its Key reads nil.
  ~TKey() override;

  std::string GetKeyCaption(TKeyLevel level) const { return FCaptions[level].Str(); }
  void SetKeyCaption(TKeyLevel level, std::string_view value) { FCaptions[level] = value; }
  std::string GetKeyValue(TKeyLevel level) const { return FValues[level].Str(); }
  void SetKeyValue(TKeyLevel level, std::string_view value) { FValues[level] = value; }
  // The same without a copy, valid while the text is unchanged.
  std::string_view KeyCaptionView(TKeyLevel level) const { return FCaptions[level].View(); }
  std::string_view KeyValueView(TKeyLevel level) const { return FValues[level].View(); }

  TKeyType KeyType() const { return FKeyType; }
  /// Any kind but ktNormal empties the three values.
  void SetKeyType(TKeyType value);

  int Top() const { return FTop; }
  int Left() const { return FLeft; }
  TKeyWidth Width() const { return FWidth; }
  TKeyHeight Height() const { return FHeight; }
  bool Visible() const { return FVisible; }
  bool Enabled() const { return FEnabled; }
  void SetTop(int value);
  void SetLeft(int value);
  void SetWidth(TKeyWidth value);
  void SetHeight(TKeyHeight value);
  void SetVisible(bool value);
  void SetEnabled(bool value);

  /// The key's own font, changed in place by the editors. Keys of the same
  /// font share one object until one of them asks for its font to change
  /// it: this takes a copy of its own first (the const one never does).
  TFont& Font();
  const TFont& Font() const { return *FFont; }
  void SetFont(const TFont& value);
  /// Takes font as the key's, shared with whoever else holds it; the
  /// readers give the keys of one font the same object. Nobody may change
  /// a font once it is shared.
  void ShareFont(std::shared_ptr<TFont> font);

  /// The letters that a long press on the key offers (code-page strings),
  /// instead of those of the table of alternates; empty: the table's. Only
  /// the JSON form keeps them: the key's stored values have no place for
  /// them.
  const std::vector<std::string>& Alternates() const;
  void SetAlternates(std::vector<std::string> value);

  /// Binds the control to this key and copies the key's state into it.
  void AssignControl(TKeyControl* aControl);
  /// Copies the key's state into its control again; nothing without one.
  void UpdateControl();

  /// The control that shows the key, or nil; nil again once the control is
  /// freed.
  TTracked<TKeyControl> Control;

 private:
  std::array<TShortText, 3> FCaptions;
  std::array<TShortText, 3> FValues;
  int FTop = 0;
  int FLeft = 0;
  TKeyType FKeyType;
  TKeyWidth FWidth = kStandardKeyUnits;
  TKeyHeight FHeight = kStandardKeyUnits;
  bool FVisible = true;
  bool FEnabled = true;
  std::shared_ptr<TFont> FFont;
  /// Nil while the key takes the table's alternates, as nearly all do.
  std::unique_ptr<std::vector<std::string>> FAlternates;
};

}  // namespace tastora

TASTORA_API_END
