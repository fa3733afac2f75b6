#pragma once

#include <string>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/Form.h"

TASTORA_API_BEGIN

namespace tastora {

class TButton;
class TComboBox;
class TEdit;
class TFontDialog;
class TGroupBox;
class TKey;
struct TKeyKind;
class TLabel;
class TRadioGroup;

/// The key properties dialog. It edits one key in place: its kind, its
/// caption and value at each key level, its width and height, and its font.
/// Callers create it with an owner and the key, show it modally and, on mrOk,
/// refresh the key's control with UpdateControl.
class TKeyPropertiesForm : public TForm {
  TASTORA_CLASS(TKeyPropertiesForm, TForm)
 public:
  /// The key must have a control: the font label shows that control's font.
  TKeyPropertiesForm(TComponent* owner, TKey* key);

  /// Fills the controls from the key.
  void LoadProperties();
  /// Writes the controls into the key.
  void SaveProperties();
  /// Enables the edits that the chosen kind uses.
  void UpdateControls();

  // Handlers that the form description binds by name.
  /// A kind was chosen: enables the edits it uses and, for a kind with a
  /// symbol, puts the symbol's glyph into the normal caption.
  void KeyTypeRadioGroupClick(TObject* Sender);
  /// Font...: the font dialog on the key's font; OK there gives the key
  /// the chosen font at once (Cancel of this dialog does not take it back).
  void FontBtnClick(TObject* Sender);
  /// Closing with anything but Cancel writes the controls into the key.
  void FormClose(TObject* Sender, TCloseAction& Action);

  // The components of the form description, found by name once it is read.
  TRadioGroup* KeyTypeRadioGroup = nullptr;  ///< the key's kind, one item per TKeyType
  TGroupBox* KeyCaptionsGroupBox = nullptr;  ///< "Key Captions": the three caption edits
  TLabel* Label1 = nullptr;  ///< "Normal:" before NormalCaptionEdit
  TLabel* Label2 = nullptr;  ///< "Shift:" before ShiftCaptionEdit
  TLabel* Label3 = nullptr;  ///< "Alt Gr:" before AltGrCaptionEdit
  TEdit* NormalCaptionEdit = nullptr;  ///< the caption at klNormal
  TEdit* ShiftCaptionEdit = nullptr;  ///< the caption at klShift
  TEdit* AltGrCaptionEdit = nullptr;  ///< the caption at klAltGr
  TGroupBox* KeyValuesGroupBox = nullptr;  ///< "Key Values": the three value edits
  TLabel* Label4 = nullptr;  ///< "Normal:" before NormalValueEdit
  TLabel* Label5 = nullptr;  ///< "Shift:" before ShiftValueEdit
  TLabel* Label6 = nullptr;  ///< "Alt Gr:" before AltGrValueEdit
  TEdit* NormalValueEdit = nullptr;  ///< the value at klNormal (a page key's page)
  TEdit* ShiftValueEdit = nullptr;  ///< the value at klShift
  TEdit* AltGrValueEdit = nullptr;  ///< the value at klAltGr
  TLabel* Label7 = nullptr;  ///< "Key Width" above KeyWidthComboBox
  TLabel* Label8 = nullptr;  ///< "Key Height" above KeyHeightComboBox
  TComboBox* KeyWidthComboBox = nullptr;  ///< the key's width in layout units
  TComboBox* KeyHeightComboBox = nullptr;  ///< the key's height in layout units
  TButton* FontBtn = nullptr;  ///< "Font": opens FontDialog
  TLabel* FontLabel = nullptr;  ///< the key's font, named and shown in it
  TButton* OKBtn = nullptr;  ///< "OK": closes with mrOk, which keeps the changes
  TButton* CancelBtn = nullptr;  ///< "Cancel": closes with mrCancel, which drops them
  TFontDialog* FontDialog = nullptr;  ///< the font chooser of FontBtn

 private:
  void BindComponents();
  /// The kind that the radio group selects.
  const TKeyKind& SelectedKind() const;

  TKey* FKey = nullptr;
  bool FLoading = false;
};

/// Publishes the dialog's handlers, to which its form description binds.
/// Part of RegisterRunClasses.
void RegisterKeyPropertiesFormClasses();

}  // namespace tastora

TASTORA_API_END
