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

  /// An empty editor with its grid (clSilver lines every 8 pixels, two
  /// layout units), a default key font of "MS Sans Serif" at 8
  /// points, the design area limited, and a tab stop so that its keys are
  /// worked with the keyboard too; owner frees it.
  explicit TTastoraLayoutEditor(TComponent* owner);
  /// Frees the keys and the default font; the base then frees the grid and
  /// any key controls that remain.
  ~TTastoraLayoutEditor() override;

  /// A panel read from a form shows no caption.
  void Loaded() override;

  // Published state.
  ///@{
  /// The font that NewKey gives a new key ("MS Sans Serif", 8 points, by
  /// default). SetDefaultFont copies value into it; existing keys keep
  /// theirs (SetKeyFont changes every key's).
  TFont& DefaultKeyFont() { return *FDefaultKeyFont; }
  const TFont& DefaultKeyFont() const { return *FDefaultKeyFont; }
  void SetDefaultFont(const TFont& value);
  ///@}
  ///@{
  /// The colour of the grid's lines (clSilver by default); setting it
  /// recolours every line, and the key controls are not touched.
  TColor GridColor() const { return FGridColor; }
  void SetGridColor(TColor value);
  ///@}
  ///@{
  /// How the keys look while they are edited: nil (the default) for the
  /// platform's buttons, or a keyboard's theme, to see them as a keyboard in
  /// that theme draws them (with captions fitted to the keys where
  /// captionScaling). Not stored with the panel.
  const TKeyTheme* KeyTheme() const { return FKeyTheme.get(); }
  bool CaptionScaling() const { return FCaptionScaling; }
  void SetKeyLook(std::shared_ptr<const TKeyTheme> theme, bool captionScaling);
  ///@}
  ///@{
  /// Whether keys stay inside the panel (true by default): a move by the
  /// Move operations that would take any key past the panel's top, left,
  /// bottom or right edge is refused as a whole, and a dragged key stops at
  /// the edges. Off, keys may go anywhere a 32-bit position reaches.
  bool LimitDesignArea() const { return FLimitDesignArea; }
  void SetLimitDesignArea(bool value) { FLimitDesignArea = value; }
  ///@}

  /// The panel's keys, for reading: applications learn the number of keys
  /// here and reach them with GetKey.
  int KeyCount() const { return FKeys->GetCount(); }
  /// The panel's own collection, read-only; the operations below change it.
  const TKeyCollection& Keys() const { return *FKeys; }

  // Editing operations.
  /// Adds a character key (ktNormal) of a standard key's size at the top
  /// left, in DefaultKeyFont, with a control of its own.
  void NewKey();
  /// Removes and frees key (one of the panel's; GetKey gives them) and its
  /// control. A press on it ends.
  void DeleteKey(TKey* key);
  /// Frees every key and its control.
  void ClearAll();
  /// The key at index, 0 to KeyCount() - 1; another index raises
  /// EListError "List index out of bounds (N)".
  TKey* GetKey(int index) const { return FKeys->GetItem(index); }
  ///@{
  /// Moves every key delta layout units up, down, left or right. A delta
  /// below 1 raises Exception "A "Delta" value of N is invalid"; a move that
  /// would take a key out of the design area (with LimitDesignArea) or past
  /// a 32-bit position is refused as a whole and moves nothing.
  void MoveKeysUp(int delta);
  void MoveKeysDown(int delta);
  void MoveKeysLeft(int delta);
  void MoveKeysRight(int delta);
  ///@}
  /// Gives every key, and DefaultKeyFont, a copy of font, and shows it on
  /// their controls.
  void SetKeyFont(const TFont& font);
  /// Replaces all keys by those of a layout file. A file that cannot be
  /// opened or read leaves the keys as they were, each with its control.
  void LoadLayout(const std::string& fileName);
  /// Writes the keys to fileName as a compiled layout (.kly), replacing the
  /// file only once the whole layout is written; when it cannot be, it
  /// raises EFCreateError naming the file and the reason, and the old file
  /// stays.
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
  ///@{
  TKey* CurrentKey() const;
  /// SetCurrentKey makes key current; a key that is not the panel's
  /// changes nothing.
  void SetCurrentKey(TKey* key);
  ///@}

  /// Takes the keys of the panel (WM_KEYDOWN: the arrows, Home, End, Enter,
  /// Space, Shift+F10), and hands every other message to the panel.
  void WndProc(TMessage& message) override;
  /// Frames the current key while the panel has the focus.
  void FocusEntered() override;
  /// Takes the frame away.
  void FocusLeft() override;
  /// For a switch user the keys are the editor's items: a switch on the
  /// lit one acts as Enter on the current key.
  TSwitchItems* SwitchItems() override { return &FSwitchItems; }

  // Key controls.
  /// Makes the grid's kGridLineCount lines in GridColor; the constructor
  /// does.
  void CreateGrid();
  /// A new key control on the panel, with the panel's mouse and click
  /// handlers, not yet bound to a key (TKey::AssignControl binds it).
  TKeyControl* CreateKeyControl();
  /// Gives every key a new control.
  void CreateControls();
  /// Frees every key's control; the keys stay, without controls.
  void DestroyControls();
  /// Ends a press whose key control has gone.
  void ForgetPress();

  // Mouse handlers of every key control.
  /// The left button starts a press that may become a drag; any other
  /// button raises OnKeyRightClicked with the key.
  void BtnMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  /// With the left button held past the drag threshold, the key follows
  /// the cursor, centred on it in steps of 4 pixels (one layout unit) and
  /// kept in the design area with LimitDesignArea.
  void BtnMouseMove(TObject* sender, TShiftState shift, int x, int y);
  /// Ends the press of the left button.
  void BtnMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  /// A click that ends no drag makes the key current and raises
  /// OnKeyClicked with it.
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
  // The key controls' handlers, bound once and shared by every control.
  TMouseEvent FBtnMouseDown{this, &TTastoraLayoutEditor::BtnMouseDown, "BtnMouseDown"};
  TMouseMoveEvent FBtnMouseMove{this, &TTastoraLayoutEditor::BtnMouseMove, "BtnMouseMove"};
  TMouseEvent FBtnMouseUp{this, &TTastoraLayoutEditor::BtnMouseUp, "BtnMouseUp"};
  TNotifyEvent FBtnClick{this, &TTastoraLayoutEditor::BtnClick, "BtnClick"};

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
