/*
 * Builds and runs the form in which a font's name, size and style are chosen. The constructor
 * copies the dialog's font into the controls while FFilling holds back the change handlers, then
 * lifts the flag and draws the first preview. After that, the edits, lists and check boxes each
 * lead to UpdatePreview, which builds a fresh font from the controls for the preview panel. The
 * dialog's own font is written only by OKBtnClick, once size and name have passed, and its style
 * is taken from the preview.
 */
#include "tastora/platform/forms/FontChooser.h"

#include <strings.h>

#include <algorithm>
#include <charconv>

#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/CheckBox.h"
#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/GroupBox.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/PlatformResources.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/FormsTypeInfo.h"
#include "tastora/platform/graphics/FontFamilies.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora {

namespace {

// The widest range that a size may take without limits.
constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 1638;
// These are suggestions only: a size such as 13 can still be typed when it lies within the limits.
constexpr int kOfferedSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

template <class T>
T* Bind(TComponent& form, const char* name) {
  return As<T>(form.FindComponent(name));
}

// The order by which FillFamilies finds the place for a missing family.
bool LessNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }

// Family names are the same in any case.
int IndexOfNoCase(const TStringList& items, const std::string& name) {
  for (int i = 0; i < items.Count(); ++i)
    if (strcasecmp(items[i].c_str(), name.c_str()) == 0) return i;
  return -1;
}

}  // namespace

TFontChooserForm::TFontChooserForm(TComponent* owner, TFontDialog& dialog, std::vector<std::string> families)
    : TForm(owner), FDialog(dialog) {
  ReadFormDescription(*this, std::string(PlatformResource("FontChooser.form")));
  BindComponents();
  DoCreate();
  const TFont& font = dialog.Font();
  // An empty families argument means the list from FontFamilies(). The lists are filled before the
  // selections below, which look up positions in them.
  FillFamilies(families.empty() ? FontFamilies() : std::move(families));
  FillSizes();
  FontNameEdit->SetText(font.Name());
  FontListBox->SetItemIndex(IndexOfNoCase(FontListBox->Items(), font.Name()));
  SizeEdit->SetText(IntToStr(font.Size()));
  SizeListBox->SetItemIndex(SizeListBox->Items().IndexOf(IntToStr(font.Size())));
  BoldCheckBox->SetChecked(font.Style().Contains(fsBold));
  ItalicCheckBox->SetChecked(font.Style().Contains(fsItalic));
  UnderlineCheckBox->SetChecked(font.Style().Contains(fsUnderline));
  StrikeOutCheckBox->SetChecked(font.Style().Contains(fsStrikeOut));
  // Hiding the group does not clear its check boxes. UpdatePreview still reads them, so an
  // underline that the font came with is kept.
  EffectsGroupBox->SetVisible(dialog.Options().Contains(fdEffects));
  // The flag must be lifted before the call below, since UpdatePreview returns at once while it is
  // set.
  FFilling = false;
  UpdatePreview();
  SetActiveControl(FontNameEdit);
}

void TFontChooserForm::BindComponents() {
  FontNameEdit = Bind<TEdit>(*this, "FontNameEdit");
  FontListBox = Bind<TListBox>(*this, "FontListBox");
  EffectsGroupBox = Bind<TGroupBox>(*this, "EffectsGroupBox");
  BoldCheckBox = Bind<TCheckBox>(*this, "BoldCheckBox");
  ItalicCheckBox = Bind<TCheckBox>(*this, "ItalicCheckBox");
  UnderlineCheckBox = Bind<TCheckBox>(*this, "UnderlineCheckBox");
  StrikeOutCheckBox = Bind<TCheckBox>(*this, "StrikeOutCheckBox");
  SizeEdit = Bind<TEdit>(*this, "SizeEdit");
  SizeListBox = Bind<TListBox>(*this, "SizeListBox");
  PreviewPanel = Bind<TPanel>(*this, "PreviewPanel");
  OKBtn = Bind<TButton>(*this, "OKBtn");
  CancelBtn = Bind<TButton>(*this, "CancelBtn");
  // The other methods use these pointers without testing them, so a missing control must stop
  // construction here.
  for (TComponent* c : std::initializer_list<TComponent*>{
           FontNameEdit, FontListBox, EffectsGroupBox, BoldCheckBox, ItalicCheckBox, UnderlineCheckBox,
           StrikeOutCheckBox, SizeEdit, SizeListBox, PreviewPanel, OKBtn, CancelBtn})
    if (c == nullptr) throw EComponentError("The font chooser's form description lacks a component");
}

// Takes its own copy because it may insert the current font. The upper_bound insertion expects
// families to be sorted without regard to case, as LessNoCase orders them.
void TFontChooserForm::FillFamilies(std::vector<std::string> families) {
  const std::string& current = FDialog.Font().Name();
  bool listed = std::any_of(families.begin(), families.end(),
                            [&](const std::string& f) { return strcasecmp(f.c_str(), current.c_str()) == 0; });
  // The font the dialog starts with can always be kept.
  if (!listed && !current.empty()) families.insert(std::upper_bound(families.begin(), families.end(), current, LessNoCase), current);
  TStringList list;
  for (const std::string& f : families) list.Add(f);
  FontListBox->SetItems(list);
}

// Each limit counts only with fdLimitSize and a value above 0. With fdLimitSize, a minimum of 10
// and a maximum of 0, sizes from 10 to 1638 are accepted.
int TFontChooserForm::MinSize() const {
  bool limited = FDialog.Options().Contains(fdLimitSize) && FDialog.MinFontSize() > 0;
  return limited ? FDialog.MinFontSize() : kSmallestSize;
}

int TFontChooserForm::MaxSize() const {
  bool limited = FDialog.Options().Contains(fdLimitSize) && FDialog.MaxFontSize() > 0;
  return limited ? FDialog.MaxFontSize() : kLargestSize;
}

void TFontChooserForm::FillSizes() {
  TStringList list;
  // Limits of 10 to 14 leave 10, 11, 12 and 14 in the list.
  for (int size : kOfferedSizes)
    if (size >= MinSize() && size <= MaxSize()) list.Add(IntToStr(size));
  SizeListBox->SetItems(list);
}

int TFontChooserForm::TypedSize() const {
  std::string text = SizeEdit->Text();
  int size = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  // The whole text must be a number: "12" gives 12, while "", "12pt" and a number too large for
  // int give 0. As MinSize is at least 1, the callers' range tests reject 0.
  return error == std::errc() && end == text.data() + text.size() ? size : 0;
}

void TFontChooserForm::UpdatePreview() {
  if (FFilling) return;
  TFont font;
  // Starting from the dialog's font keeps its name or size in the preview while an edit is empty
  // or holds an unusable size.
  font.Assign(FDialog.Font());
  if (!FontNameEdit->Text().empty()) font.SetName(FontNameEdit->Text());
  int size = TypedSize();
  if (size >= MinSize() && size <= MaxSize()) font.SetSize(size);
  TFontStyles style;
  if (BoldCheckBox->Checked()) style.Include(fsBold);
  if (ItalicCheckBox->Checked()) style.Include(fsItalic);
  if (UnderlineCheckBox->Checked()) style.Include(fsUnderline);
  if (StrikeOutCheckBox->Checked()) style.Include(fsStrikeOut);
  // The style is replaced as a whole, so clearing a check box removes that style from the preview.
  font.SetStyle(style);
  PreviewPanel->SetFont(font);
  PreviewPanel->Invalidate();
}

void TFontChooserForm::FontNameEditChange(TObject*) {
  if (FFilling) return;
  // The list follows what is typed: the family of that name, or the
  // first that starts with it.
  const std::string& typed = FontNameEdit->Text();
  const TStringList& items = FontListBox->Items();
  // A full match wins over a prefix: "Arial" selects Arial even if Arial Black stands earlier. The
  // loop then does not run, and with no match at all the old selection stays.
  int found = IndexOfNoCase(items, typed);
  for (int i = 0; found < 0 && !typed.empty() && i < items.Count(); ++i)
    if (strncasecmp(items[i].c_str(), typed.c_str(), typed.size()) == 0) found = i;
  if (found >= 0) FontListBox->SetItemIndex(found);
  UpdatePreview();
}

void TFontChooserForm::FontListBoxClick(TObject*) {
  int index = FontListBox->ItemIndex();
  if (index >= 0) FontNameEdit->SetText(FontListBox->Items()[index]);
  UpdatePreview();
}

void TFontChooserForm::FontListBoxDblClick(TObject* sender) {
  // The clicked family has to be in the edit before OKBtnClick reads it.
  FontListBoxClick(sender);
  OKBtnClick(sender);
}

void TFontChooserForm::SizeEditChange(TObject*) {
  if (FFilling) return;
  // The size is looked up as text, so the entry is found by its digits and not by its value.
  SizeListBox->SetItemIndex(SizeListBox->Items().IndexOf(SizeEdit->Text()));
  UpdatePreview();
}

void TFontChooserForm::SizeListBoxClick(TObject*) {
  int index = SizeListBox->ItemIndex();
  if (index >= 0) SizeEdit->SetText(SizeListBox->Items()[index]);
  UpdatePreview();
}

void TFontChooserForm::StyleCheckBoxClick(TObject*) { UpdatePreview(); }

void TFontChooserForm::OKBtnClick(TObject*) {
  int size = TypedSize();
  // Size is checked before name. Either failure shows a message, selects the faulty edit and
  // returns without a modal result, so the form stays open.
  if (size < MinSize() || size > MaxSize()) {
    MessageDlg(Format(fontchooserstrings::SSizeRange, MinSize(), MaxSize()), mtWarning, {mbOK}, 0);
    SizeEdit->SetFocus();
    SizeEdit->SelectAll();
    return;
  }
  std::string name = FontNameEdit->Text();
  int listed = IndexOfNoCase(FontListBox->Items(), name);
  // An empty name is refused in any case, an unlisted one only with fdForceFontExist.
  if (name.empty() || (listed < 0 && FDialog.Options().Contains(fdForceFontExist))) {
    MessageDlg(fontchooserstrings::SNoSuchFont, mtWarning, {mbOK}, 0);
    FontNameEdit->SetFocus();
    FontNameEdit->SelectAll();
    return;
  }
  // The family as the list spells it.
  if (listed >= 0) name = FontListBox->Items()[listed];
  // Both checks have passed, so the dialog's font is not left half changed by a refused entry.
  TFont& font = FDialog.Font();
  font.SetName(name);
  font.SetSize(size);
  // UpdatePreview runs on each check box click, so the panel's font carries the styles now ticked.
  font.SetStyle(PreviewPanel->Font().Style());
  SetModalResult(mrOk);
}

// These names tie the events in the form description to the methods, so both sides must agree.
TASTORA_PUBLISHED(TFontChooserForm) {
  b.Method("FontNameEditChange", &TFontChooserForm::FontNameEditChange);
  b.Method("FontListBoxClick", &TFontChooserForm::FontListBoxClick);
  b.Method("FontListBoxDblClick", &TFontChooserForm::FontListBoxDblClick);
  b.Method("SizeEditChange", &TFontChooserForm::SizeEditChange);
  b.Method("SizeListBoxClick", &TFontChooserForm::SizeListBoxClick);
  b.Method("StyleCheckBoxClick", &TFontChooserForm::StyleCheckBoxClick);
  b.Method("OKBtnClick", &TFontChooserForm::OKBtnClick);
}

void RegisterFontChooserClasses() {
  TASTORA_PUBLISH(TFontChooserForm);
}

}  // namespace tastora
