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
  /// A key of kind aKeyType with empty captions and values, at position 0, 0,
  /// a standard key's size (8 x 8 layout units), visible, enabled, in the
  /// default font. Add it to a TKeyCollection, which then owns it.
  explicit TKey(TKeyType aKeyType);
  /// Frees the font; the control is not freed, and its Key reads nil.
  ~TKey() override;

  ///@{
  /// What the key shows at level (code-page bytes; "" for none). A change
  /// shows once the key's control is updated (UpdateControl, or rebuilt by
  /// the keyboard); the keyboard itself shows the captions of the level in
  /// force.
  std::string GetKeyCaption(TKeyLevel level) const { return FCaptions[level].Str(); }
  void SetKeyCaption(TKeyLevel level, std::string_view value) { FCaptions[level] = value; }
  ///@}
  ///@{
  /// What a ktNormal key types at level (code-page bytes, any length: "ß",
  /// ".com"); a ktPage key's normal value names its page, and a
  /// ktFunction key's value reaches OnKey. SetKeyType empties them.
  std::string GetKeyValue(TKeyLevel level) const { return FValues[level].Str(); }
  void SetKeyValue(TKeyLevel level, std::string_view value) { FValues[level] = value; }
  ///@}
  ///@{
  /// The caption and the value at level without a copy, valid while the
  /// text is unchanged.
  std::string_view KeyCaptionView(TKeyLevel level) const { return FCaptions[level].View(); }
  std::string_view KeyValueView(TKeyLevel level) const { return FValues[level].View(); }
  ///@}

  ///@{
  /// The key's kind: what a press of it does.
  TKeyType KeyType() const { return FKeyType; }
  /// Any kind but ktNormal empties the three values.
  void SetKeyType(TKeyType value);
  ///@}

  /// The key's top edge in layout units (4 pixels each, unscaled); the
  /// keyboard places its keys from the topmost and leftmost one.
  int Top() const { return FTop; }
  /// The key's left edge in layout units.
  int Left() const { return FLeft; }
  /// The key's width in layout units (8 by default: a standard key).
  TKeyWidth Width() const { return FWidth; }
  /// The key's height in layout units (8 by default).
  TKeyHeight Height() const { return FHeight; }
  /// Whether the key is shown (true by default).
  bool Visible() const { return FVisible; }
  /// Whether the key can be pressed (true by default); a disabled key shows
  /// greyed.
  bool Enabled() const { return FEnabled; }
  /// Moves the key; its control, if it has one, moves at once (unscaled:
  /// the keyboard's ResizeKeyboard fits it again).
  void SetTop(int value);
  /// Moves the key, as SetTop.
  void SetLeft(int value);
  /// Resizes the key and its control, as SetTop.
  void SetWidth(TKeyWidth value);
  /// Resizes the key and its control, as SetTop.
  void SetHeight(TKeyHeight value);
  /// Shows or hides the key and its control.
  void SetVisible(bool value);
  /// Enables or disables the key and its control.
  void SetEnabled(bool value);

  ///@{
  /// The key's own font, which its control's caption uses; changed in
  /// place by the editors (the control takes it at UpdateControl). Keys of
  /// the same font share one object until one of them asks for its font to
  /// change it: this takes a copy of its own first (the const one never
  /// does).
  TFont& Font();
  const TFont& Font() const { return *FFont; }
  void SetFont(const TFont& value);
  ///@}
  /// Takes font as the key's, shared with whoever else holds it; the
  /// readers give the keys of one font the same object. Nobody may change
  /// a font once it is shared.
  void ShareFont(std::shared_ptr<TFont> font);

  ///@{
  /// The letters that a long press on the key offers (code-page strings),
  /// instead of those of the table of alternates; empty: the table's. Only
  /// the JSON form keeps them: the key's stored values have no place for
  /// them.
  const std::vector<std::string>& Alternates() const;
  void SetAlternates(std::vector<std::string> value);
  ///@}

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
