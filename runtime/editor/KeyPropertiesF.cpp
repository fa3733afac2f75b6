/*
 * Runs the dialog that edits one key's kind, captions, values, size and font. The constructor
 * builds the controls from a form description, binds them to fields and fills them from the key;
 * closing the dialog writes them back unless it was cancelled. The selected kind decides which
 * edits are enabled. Fonts take another path: they are set on the key as soon as they are chosen,
 * not when the dialog closes.
 */
#include "tastora/runtime/editor/KeyPropertiesF.h"

#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/GroupBox.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/TypeInfo.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/KeyControl.h"
#include "tastora/runtime/keys/KeyKinds.h"
#include "tastora/runtime/resources/RunResources.h"

namespace tastora {

namespace {
// Leaves a null result to the caller; BindComponents checks its fields together at the end.
template <class T>
T* Bind(TComponent& form, const char* name) {
  return As<T>(form.FindComponent(name));
}

void EnableEdit(TEdit* edit, bool enabled) {
  edit->SetEnabled(enabled);
  edit->SetColor(edit->Enabled() ? clWindow : clBtnFace);
}
}  // namespace

// The order matters: the description creates the components, BindComponents finds them, and the
// kinds must be listed before LoadProperties can select one. UpdateControls comes last because it
// may blank captions that LoadProperties has just filled in.
TKeyPropertiesForm::TKeyPropertiesForm(TComponent* owner, TKey* key) : TForm(owner) {
  if (key == nullptr || key->Control == nullptr)
    throw EInvalidOperation("The key properties dialog needs a key that has a key control");
  ReadFormDescription(*this, std::string(RunResource("KeyPropertiesF.form")));
  BindComponents();
  // The kinds are listed from their table, item i standing for kind i.
  for (const TKeyKind& kind : KeyKinds()) KeyTypeRadioGroup->Items().Add(kind.Label);
  DoCreate();
  FKey = key;
  FLoading = false;
  LoadProperties();
  UpdateControls();
  // The label describes the font of the key's control, while the font dialog starts from the font
  // of the key itself.
  const TFont& shown = key->Control->Font();
  FontLabel->SetCaption(shown.Name() + " " + IntToStr(shown.Size()));
}

// The names must match those in the form description. A missing component raises an error here, so
// the other methods can use the fields without null checks.
void TKeyPropertiesForm::BindComponents() {
  KeyTypeRadioGroup = Bind<TRadioGroup>(*this, "KeyTypeRadioGroup");
  KeyCaptionsGroupBox = Bind<TGroupBox>(*this, "KeyCaptionsGroupBox");
  Label1 = Bind<TLabel>(*this, "Label1");
  Label2 = Bind<TLabel>(*this, "Label2");
  Label3 = Bind<TLabel>(*this, "Label3");
  NormalCaptionEdit = Bind<TEdit>(*this, "NormalCaptionEdit");
  ShiftCaptionEdit = Bind<TEdit>(*this, "ShiftCaptionEdit");
  AltGrCaptionEdit = Bind<TEdit>(*this, "AltGrCaptionEdit");
  KeyValuesGroupBox = Bind<TGroupBox>(*this, "KeyValuesGroupBox");
  Label4 = Bind<TLabel>(*this, "Label4");
  Label5 = Bind<TLabel>(*this, "Label5");
  Label6 = Bind<TLabel>(*this, "Label6");
  NormalValueEdit = Bind<TEdit>(*this, "NormalValueEdit");
  ShiftValueEdit = Bind<TEdit>(*this, "ShiftValueEdit");
  AltGrValueEdit = Bind<TEdit>(*this, "AltGrValueEdit");
  Label7 = Bind<TLabel>(*this, "Label7");
  Label8 = Bind<TLabel>(*this, "Label8");
  KeyWidthComboBox = Bind<TComboBox>(*this, "KeyWidthComboBox");
  KeyHeightComboBox = Bind<TComboBox>(*this, "KeyHeightComboBox");
  FontBtn = Bind<TButton>(*this, "FontBtn");
  FontLabel = Bind<TLabel>(*this, "FontLabel");
  OKBtn = Bind<TButton>(*this, "OKBtn");
  CancelBtn = Bind<TButton>(*this, "CancelBtn");
  FontDialog = Bind<TFontDialog>(*this, "FontDialog");
  for (TComponent* c : std::initializer_list<TComponent*>{
           KeyTypeRadioGroup, KeyCaptionsGroupBox, Label1, Label2, Label3, NormalCaptionEdit, ShiftCaptionEdit,
           AltGrCaptionEdit, KeyValuesGroupBox, Label4, Label5, Label6, NormalValueEdit, ShiftValueEdit,
           AltGrValueEdit, Label7, Label8, KeyWidthComboBox, KeyHeightComboBox, FontBtn, FontLabel, OKBtn, CancelBtn,
           FontDialog})
    if (c == nullptr) throw EComponentError("The key properties form description lacks a component");
}

void TKeyPropertiesForm::LoadProperties() {
  // While this is set, KeyTypeRadioGroupClick leaves the key's caption and font alone, so
  // selecting the stored kind cannot replace them with that kind's glyph. The guard clears the
  // flag on every way out, an exception included.
  FLoading = true;
  struct TGuard {
    bool& Flag;
    ~TGuard() { Flag = false; }
  } guard{FLoading};
  KeyTypeRadioGroup->SetItemIndex(FKey->KeyType());
  NormalCaptionEdit->SetText(FKey->GetKeyCaption(klNormal));
  ShiftCaptionEdit->SetText(FKey->GetKeyCaption(klShift));
  AltGrCaptionEdit->SetText(FKey->GetKeyCaption(klAltGr));
  NormalValueEdit->SetText(FKey->GetKeyValue(klNormal));
  ShiftValueEdit->SetText(FKey->GetKeyValue(klShift));
  AltGrValueEdit->SetText(FKey->GetKeyValue(klAltGr));
  // A size that is no multiple of half a key selects the next smaller one;
  // one below half a key selects none.
  KeyWidthComboBox->SetItemIndex((FKey->Width() * 2) / 8 - 1);
  // Sizes are listed in steps of 4 units, starting at 4: a height of 12 gives 24 / 8 - 1 = 2, the
  // third item, and a height of 3 gives 0 - 1 = -1, no item.
  KeyHeightComboBox->SetItemIndex((FKey->Height() * 2) / 8 - 1);
  // Captions are typed and seen in the key's typeface, symbol fonts too.
  for (TEdit* edit : {NormalCaptionEdit, ShiftCaptionEdit, AltGrCaptionEdit}) edit->Font().SetName(FKey->Font().Name());
}

// A kind with kvNone disables all the value edits, one with kvLevels enables them all, and any
// other leaves only the normal value open. The Shift and AltGr caption edits follow the same
// levels test, but their text is cleared by LevelCaptions.
void TKeyPropertiesForm::UpdateControls() {
  const TKeyKind& kind = SelectedKind();
  bool levels = kind.Values == kvLevels;
  EnableEdit(NormalValueEdit, kind.Values != kvNone);
  for (TEdit* edit : {ShiftValueEdit, AltGrValueEdit, ShiftCaptionEdit, AltGrCaptionEdit}) EnableEdit(edit, levels);
  if (!kind.LevelCaptions) {
    ShiftCaptionEdit->SetText("");
    AltGrCaptionEdit->SetText("");
  }
}

const TKeyKind& TKeyPropertiesForm::SelectedKind() const {
  // No item selected selects no kind.
  int index = KeyTypeRadioGroup->ItemIndex();
  return KeyKindOf(static_cast<TKeyType>(index < 0 ? kKeyTypeCount : index));
}

TASTORA_PUBLISHED(TKeyPropertiesForm) {
  b.Method("KeyTypeRadioGroupClick", &TKeyPropertiesForm::KeyTypeRadioGroupClick);
  b.Method("FontBtnClick", &TKeyPropertiesForm::FontBtnClick);
  b.Method("FormClose", &TKeyPropertiesForm::FormClose);
}

// The edits are adjusted even during loading; only the glyph part is kept for later changes of the
// kind.
void TKeyPropertiesForm::KeyTypeRadioGroupClick(TObject*) {
  UpdateControls();
  if (FLoading) return;
  unsigned char glyph = SelectedKind().Glyph;
  // A kind with glyph 0 has no symbol of its own, so the caption and the font stay as they were.
  if (glyph == 0) return;
  NormalCaptionEdit->Font().SetName(kSymbolFontName);
  // The caption is a single byte that shows as the symbol only in this font, so the key needs the
  // font as well as the edit. The caption itself reaches the key in SaveProperties.
  FKey->Font().SetName(kSymbolFontName);
  NormalCaptionEdit->SetText(std::string(1, static_cast<char>(glyph)));
}

// A dismissed font dialog changes nothing. The edits take over only the name of the chosen font,
// not its size.
void TKeyPropertiesForm::FontBtnClick(TObject*) {
  FontDialog->Font().Assign(FKey->Font());
  if (!FontDialog->Execute()) return;
  FKey->Font().Assign(FontDialog->Font());
  for (TEdit* edit : {NormalCaptionEdit, ShiftCaptionEdit, AltGrCaptionEdit}) edit->Font().SetName(FKey->Font().Name());
}

void TKeyPropertiesForm::FormClose(TObject*, TCloseAction&) {
  // Any modal result other than mrCancel saves, not just that of the OK button.
  if (ModalResult() != mrCancel) SaveProperties();
}

// The kind is stored first because the test for the Shift and AltGr values reads it back from the
// key. For a kind without level captions those two values are not written, so the key keeps the
// ones it had.
void TKeyPropertiesForm::SaveProperties() {
  FKey->SetKeyType(static_cast<TKeyType>(KeyTypeRadioGroup->ItemIndex()));
  FKey->SetKeyCaption(klNormal, NormalCaptionEdit->Text());
  FKey->SetKeyCaption(klShift, ShiftCaptionEdit->Text());
  FKey->SetKeyCaption(klAltGr, AltGrCaptionEdit->Text());
  FKey->SetKeyValue(klNormal, NormalValueEdit->Text());
  if (KeyKindOf(FKey->KeyType()).LevelCaptions) {
    FKey->SetKeyValue(klShift, ShiftValueEdit->Text());
    FKey->SetKeyValue(klAltGr, AltGrValueEdit->Text());
  }
  // With no size chosen (a key below half a key wide or high) the key keeps
  // that size: half-key steps would make it 0 units, which no key can be.
  if (KeyWidthComboBox->ItemIndex() >= 0) FKey->SetWidth(((KeyWidthComboBox->ItemIndex() + 1) * 8) / 2);
  // Reverses the step in LoadProperties: item 2 gives 3 * 8 / 2 = 12 units.
  if (KeyHeightComboBox->ItemIndex() >= 0) FKey->SetHeight(((KeyHeightComboBox->ItemIndex() + 1) * 8) / 2);
}

void RegisterKeyPropertiesFormClasses() {
  TASTORA_PUBLISH(TKeyPropertiesForm);
}

}  // namespace tastora
