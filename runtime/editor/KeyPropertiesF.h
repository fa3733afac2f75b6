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
  void KeyTypeRadioGroupClick(TObject* Sender);
  void FontBtnClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

  // The components of the form description, found by name.
  TRadioGroup* KeyTypeRadioGroup = nullptr;
  TGroupBox* KeyCaptionsGroupBox = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TEdit* NormalCaptionEdit = nullptr;
  TEdit* ShiftCaptionEdit = nullptr;
  TEdit* AltGrCaptionEdit = nullptr;
  TGroupBox* KeyValuesGroupBox = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TEdit* NormalValueEdit = nullptr;
  TEdit* ShiftValueEdit = nullptr;
  TEdit* AltGrValueEdit = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TComboBox* KeyWidthComboBox = nullptr;
  TComboBox* KeyHeightComboBox = nullptr;
  TButton* FontBtn = nullptr;
  TLabel* FontLabel = nullptr;
  TButton* OKBtn = nullptr;
  TButton* CancelBtn = nullptr;
  TFontDialog* FontDialog = nullptr;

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
