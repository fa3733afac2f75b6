#pragma once

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/Form.h"

TASTORA_API_BEGIN

namespace tastora {

class TButton;
class TCheckBox;
class TEdit;
class TFontDialog;
class TGroupBox;
class TListBox;
class TPanel;

// Texts of the font chooser's checks.
namespace fontchooserstrings {
inline constexpr const char* SSizeRange = "Size must be between %d and %d.";
inline constexpr const char* SNoSuchFont = "There is no font with that name.\nChoose a font from the list of fonts.";
}  // namespace fontchooserstrings

/// The form in which a person chooses a font for a font dialog: the font
/// families that the machine has (a list with an edit above it), a size list
/// with an edit, Bold and Italic, Underline and Strike-out (the effects, shown
/// with fdEffects), and a sample drawn in the font as chosen. OK checks the
/// size (and with fdForceFontExist the family) and writes the font into the
/// dialog's Font; Cancel leaves that font alone.
class TFontChooserForm : public TForm {
  TASTORA_CLASS(TFontChooserForm, TForm)
 public:
  /// Offers the families given, or those that fontconfig knows when the
  /// list is empty; the dialog's font name joins them when it is not one.
  TFontChooserForm(TComponent* owner, TFontDialog& dialog, std::vector<std::string> families = {});

  /// The sizes that may be chosen: 1 to 1638 points, or the dialog's
  /// limits with fdLimitSize (0 leaves that end open).
  int MinSize() const;
  int MaxSize() const;

  // Handlers that the form description binds by name.
  void FontNameEditChange(TObject* Sender);
  void FontListBoxClick(TObject* Sender);
  void FontListBoxDblClick(TObject* Sender);
  void SizeEditChange(TObject* Sender);
  void SizeListBoxClick(TObject* Sender);
  void StyleCheckBoxClick(TObject* Sender);
  void OKBtnClick(TObject* Sender);

  // The components of the form description, found by name.
  TEdit* FontNameEdit = nullptr;
  TListBox* FontListBox = nullptr;
  TGroupBox* EffectsGroupBox = nullptr;
  TCheckBox* BoldCheckBox = nullptr;
  TCheckBox* ItalicCheckBox = nullptr;
  TCheckBox* UnderlineCheckBox = nullptr;
  TCheckBox* StrikeOutCheckBox = nullptr;
  TEdit* SizeEdit = nullptr;
  TListBox* SizeListBox = nullptr;
  TPanel* PreviewPanel = nullptr;
  TButton* OKBtn = nullptr;
  TButton* CancelBtn = nullptr;

 private:
  void BindComponents();
  void FillFamilies(std::vector<std::string> families);
  void FillSizes();
  /// The size in the edit, or 0 when it holds no whole number.
  int TypedSize() const;
  /// Shows the font as chosen so far in the sample.
  void UpdatePreview();

  TFontDialog& FDialog;
  bool FFilling = true;
};

}  // namespace tastora

TASTORA_API_END
