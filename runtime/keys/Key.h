#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Object.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/graphics/Font.h"
#include "tastora/runtime/keys/KeyTypes.h"

TASTORA_API_BEGIN

namespace tastora {

class TKeyControl;

/// One key of a layout: its kind, captions and values per key level,
/// position and size in layout units, visibility, enabled state and font. It
/// mirrors every change to the key control that shows it.
class TKey : public TObject {
  TASTORA_CLASS(TKey, TObject)
 public:
  explicit TKey(TKeyType aKeyType);
  /// Frees the font; the control is not freed, and its Key reads nil.
  ~TKey() override;

  const std::string& GetKeyCaption(TKeyLevel level) const { return FCaptions[level]; }
  void SetKeyCaption(TKeyLevel level, const std::string& value) { FCaptions[level] = value; }
  const std::string& GetKeyValue(TKeyLevel level) const { return FValues[level]; }
  void SetKeyValue(TKeyLevel level, const std::string& value) { FValues[level] = value; }
  // The same, taking over a string that the caller no longer needs.
  void SetKeyCaption(TKeyLevel level, std::string&& value) { FCaptions[level] = std::move(value); }
  void SetKeyValue(TKeyLevel level, std::string&& value) { FValues[level] = std::move(value); }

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

  // The key's own font, changed in place by the editors.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& value);

  /// The letters that a long press on the key offers (code-page strings),
  /// instead of those of the table of alternates; empty: the table's. Only
  /// the JSON form keeps them: the key's stored values have no place for
  /// them.
  const std::vector<std::string>& Alternates() const { return FAlternates; }
  void SetAlternates(std::vector<std::string> value) { FAlternates = std::move(value); }

  /// Binds the control to this key and copies the key's state into it.
  void AssignControl(TKeyControl* aControl);
  /// Copies the key's state into its control again; nothing without one.
  void UpdateControl();

  /// The control that shows the key, or nil; nil again once the control is
  /// freed.
  TTracked<TKeyControl> Control;

 private:
  TKeyLevelCaption FCaptions;
  TKeyType FKeyType;
  TKeyLevelValue FValues;
  int FTop = 0;
  int FLeft = 0;
  TKeyWidth FWidth = kStandardKeyUnits;
  TKeyHeight FHeight = kStandardKeyUnits;
  bool FVisible = true;
  bool FEnabled = true;
  /// Part of the key: one object for the key's whole life, and no second
  /// allocation for every key that a layout file brings.
  TFont FFont;
  std::vector<std::string> FAlternates;
};

}  // namespace tastora

TASTORA_API_END
