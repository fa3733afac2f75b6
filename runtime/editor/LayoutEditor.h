#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Font.h"
#include "tastora/runtime/editor/EditorSwitchItems.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyControl.h"
#include "tastora/runtime/layouts/LayoutCheck.h"

TASTORA_API_BEGIN

namespace tastora {

struct TKeyTheme;

/// Raised with the key whose control was clicked; there is no sender.
using TKeyClickedEvent = TMethod<TKey*>;

/// The run-time layout editor: a panel with a fixed grid of thin lines and
/// one key control per key of its own collection. The user drags keys with
/// the left button; the application builds its editing commands on the
/// panel's operations: keys made and deleted, key properties, all keys moved
/// or given one font, layouts loaded and saved.
class TTastoraLayoutEditor : public TCustomPanel {
  TASTORA_CLASS(TTastoraLayoutEditor, TCustomPanel)
 public:
  /// Number of grid line shapes: 251 vertical and 188 horizontal.
  static constexpr int kGridLineCount = 439;

  explicit TTastoraLayoutEditor(TComponent* owner);
  /// Frees the keys and the default font; the base then frees the grid and
  /// any key controls that remain.
  ~TTastoraLayoutEditor() override;

  void Loaded() override;

  // Published state.
  TFont& DefaultKeyFont() { return *FDefaultKeyFont; }
  const TFont& DefaultKeyFont() const { return *FDefaultKeyFont; }
  // Copies value into the panel's own font; existing keys keep theirs.
  void SetDefaultFont(const TFont& value);
  TColor GridColor() const { return FGridColor; }
  // Recolours every grid line; key controls are not touched.
  void SetGridColor(TColor value);
  /// How the keys look while they are edited: nil (the default) for the
  /// platform's buttons, or a keyboard's theme, to see them as a keyboard in
  /// that theme draws them (with captions fitted to the keys where
  /// captionScaling). Not stored with the panel.
  const TKeyTheme* KeyTheme() const { return FKeyTheme.get(); }
  bool CaptionScaling() const { return FCaptionScaling; }
  void SetKeyLook(std::shared_ptr<const TKeyTheme> theme, bool captionScaling);
  bool LimitDesignArea() const { return FLimitDesignArea; }
  void SetLimitDesignArea(bool value) { FLimitDesignArea = value; }

  /// The panel's keys, for reading: applications learn the number of keys
  /// here and reach them with GetKey.
  int KeyCount() const { return FKeys->GetCount(); }
  const TKeyCollection& Keys() const { return *FKeys; }

  // Editing operations.
  void NewKey();
  void DeleteKey(TKey* key);
  void ClearAll();
  TKey* GetKey(int index) const { return FKeys->GetItem(index); }
  void MoveKeysUp(int delta);
  void MoveKeysDown(int delta);
  void MoveKeysLeft(int delta);
  void MoveKeysRight(int delta);
  void SetKeyFont(const TFont& font);
  /// Replaces all keys by those of a layout file. A file that cannot be
  /// opened or read leaves the keys as they were, each with its control.
  void LoadLayout(const std::string& fileName);
  void SaveLayout(const std::string& fileName);
  /// The faults of the layout being edited (keys that overlap, have no size,
  /// type nothing, ...), as tastora check lists them; empty when it is sound.
  std::vector<TLayoutFinding> CheckLayout() const;
  /// Edits one key of this panel in the key properties dialog; OK refreshes
  /// the key's control.
  void ShowKeyPropertiesDialog(TKey* key);

  /// The key that the keys act on: the arrows choose it (the nearest key
  /// that way), Home and End the first and the last; Enter and Space act as
  /// a click on it, Shift+F10 as a right click. Framed while the panel has
  /// the focus; nil when there are no keys.
  TKey* CurrentKey() const;
  void SetCurrentKey(TKey* key);

  void WndProc(TMessage& message) override;
  void FocusEntered() override;
  void FocusLeft() override;
  /// For a switch user the keys are the editor's items: a switch on the
  /// lit one acts as Enter on the current key.
  TSwitchItems* SwitchItems() override { return &FSwitchItems; }

  // Key controls.
  void CreateGrid();
  TKeyControl* CreateKeyControl();
  void CreateControls();
  void DestroyControls();
  /// Ends a press whose key control has gone.
  void ForgetPress();

  // Mouse handlers of every key control.
  void BtnMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void BtnMouseMove(TObject* sender, TShiftState shift, int x, int y);
  void BtnMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void BtnClick(TObject* sender);

 private:
  void ShowPropertiesForm(TKey* key);
  bool KeyDown(int virtualKey, TShiftState shift);
  /// The key nearest the current one in the arrow's direction, or nil.
  TKey* NeighbourOf(TKey* key, int virtualKey) const;
  /// Puts the focus frame over the current key, on top of the keys; takes
  /// it away when the panel has no focus or no keys.
  void UpdateFocusFrame();
  /// The move operations share their checks: a delta below 1 raises, and a
  /// move that would leave the design area is refused as a whole.
  template <class Refused, class NewPosition, class Set>
  void MoveKeys(int delta, Refused refused, NewPosition newPosition, Set set);
  /// Where the dragged key goes for the cursor at p (panel coordinates).
  void DragKeyTo(TKeyControl* control, TPoint p);

  TKeyCollection* FKeys = nullptr;
  bool FDragging = false;
  bool FMouseDown = false;
  int FDownX = 0;
  int FDownY = 0;
  int FSnapX = 0;
  int FSnapY = 0;
  TFont* FDefaultKeyFont = nullptr;
  TColor FGridColor = clSilver;
  int FCurrentKey = 0;
  // Only while the panel has the focus.
  TControl* FFocusFrame = nullptr;
  TEditorSwitchItems FSwitchItems{*this};

 public:
  /// Raised by a click on a key control that does not end a drag.
  TKeyClickedEvent OnKeyClicked;
  /// Raised when any button but the left goes down on a key control.
  TKeyClickedEvent OnKeyRightClicked;

 private:
  bool FLimitDesignArea = true;
  std::shared_ptr<const TKeyTheme> FKeyTheme;
  bool FCaptionScaling = false;
};

/// Publishes TTastoraLayoutEditor and registers its class. Part of
/// RegisterRunClasses.
void RegisterLayoutEditorClasses();

}  // namespace tastora

TASTORA_API_END
