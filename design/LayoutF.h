#pragma once

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/Form.h"

TASTORA_API_BEGIN

namespace tastora {

class TAction;
class TActionList;
class TButton;
class TFont;
class TFontDialog;
class TKeyCollection;
class TKeyControl;
class TMenuItem;
class TOpenDialog;
class TPanel;
class TPopupMenu;
class TSaveDialog;
class TSpeedButton;

// The unit's string table: the dialog's two confirmations.
namespace layoutstrings {
inline constexpr const char* SConfirmClearAll = "All keys will be deleted! Proceed?";
inline constexpr const char* SConfirmSetFont = "This will set the font for ALL existing keys! Proceed?";
}  // namespace layoutstrings

/// The layout dialog that a designer opens from a keyboard's Keys property.
/// It edits the keyboard's own key collection in place, on a white grid panel
/// where every key has a key control of the dialog's own: keys are dragged
/// (snapping to one layout unit), clicked for the key properties dialog,
/// right-clicked for Delete Key and Properties; the top bar makes keys, loads
/// and saves layout files, clears all keys, gives all keys one font and moves
/// all keys by 4 units in one of four directions. There is no cancel: every
/// change is made in the collection at once.
class TLayoutForm : public TForm {
  TASTORA_CLASS(TLayoutForm, TForm)
 public:
  /// Builds the dialog from its form description, the grid and one key
  /// control for every key of keys (overwriting the key's Control). The
  /// owner may be nil; keys is not owned.
  TLayoutForm(TComponent* owner, TKeyCollection* keys);
  ~TLayoutForm() override;

  // Handlers that the form description binds by name.
  void NewKeyActionExecute(TObject* Sender);
  void DeleteKeyActionExecute(TObject* Sender);
  void PropertiesActionExecute(TObject* Sender);
  void SaveLayoutActionExecute(TObject* Sender);
  void LoadLayoutActionExecute(TObject* Sender);
  void ClearAllBtnExecute(TObject* Sender);
  void ShiftRightActionExecute(TObject* Sender);
  void ShiftLeftActionExecute(TObject* Sender);
  void ShiftDownActionExecute(TObject* Sender);
  void ShiftUpActionExecute(TObject* Sender);
  void SetFontActionExecute(TObject* Sender);
  void FormDestroy(TObject* Sender);

  /// Handlers of every key control; Sender is the key control, X and Y are
  /// in its client coordinates.
  void BtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void BtnMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void BtnMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void BtnClick(TObject* Sender);

  /// The collection being edited.
  TKeyCollection* Keys() const { return FKeys; }
  /// The font that new keys get.
  const TFont& KeyFont() const { return *FKeyFont; }
  // The mouse flags, for whoever looks at the dialog's state.
  bool Dragging() const { return FDragging; }
  bool MouseIsDown() const { return FMouseDown; }

  // The components of the form description, found by name.
  TPanel* LayoutPanel = nullptr;
  TPanel* TopPanel = nullptr;
  TButton* NewKeyBtn = nullptr;
  TButton* LoadLayoutBtn = nullptr;
  TButton* SaveLayoutBtn = nullptr;
  TButton* ClearBtn = nullptr;
  TButton* KeyFontBtn = nullptr;
  TSpeedButton* ShiftLeftBtn = nullptr;
  TSpeedButton* ShiftUpBtn = nullptr;
  TSpeedButton* ShiftDownBtn = nullptr;
  TSpeedButton* ShiftRightBtn = nullptr;
  TPanel* RightPanel = nullptr;
  TButton* CloseBtn = nullptr;
  TActionList* ActionList = nullptr;
  TAction* NewKeyAction = nullptr;
  TAction* DeleteKeyAction = nullptr;
  TAction* PropertiesAction = nullptr;
  TAction* SaveLayoutAction = nullptr;
  TAction* LoadLayoutAction = nullptr;
  TAction* ClearAllBtn = nullptr;
  TAction* ShiftUpAction = nullptr;
  TAction* ShiftDownAction = nullptr;
  TAction* ShiftLeftAction = nullptr;
  TAction* ShiftRightAction = nullptr;
  TAction* SetFontAction = nullptr;
  TPopupMenu* PopupMenu = nullptr;
  TMenuItem* DeleteKey1 = nullptr;
  TMenuItem* Properties1 = nullptr;
  TSaveDialog* SaveDialog = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TFontDialog* FontDialog = nullptr;

 private:
  void BindComponents();
  void NewKey();
  TKeyControl* CreateKeyControl();
  void ShowPropertiesForm(TObject* Sender);
  void CreateControls();
  void DestroyControls();
  void CreateGrid();
  /// The key control that the popup menu was opened for, reached from the
  /// action that one of its items runs.
  static TKeyControl* PopupKeyControl(TObject* Sender);

  TKeyCollection* FKeys = nullptr;
  bool FDragging = false;
  bool FMouseDown = false;
  int FDownX = 0;
  int FDownY = 0;
  int FSnapX = 0;
  int FSnapY = 0;
  TFont* FKeyFont = nullptr;
};

/// Publishes the form's handlers, to which its form description binds;
/// once, later calls do nothing. The form's constructor calls it.
void RegisterLayoutFormClasses();

}  // namespace tastora

TASTORA_API_END
