/*
 * Runs the layout editor's window: a form built from a description in the tool's resources, whose
 * handlers pass each click on to the layout panel that holds the keys. Whether there are unsaved
 * changes is found by writing the keys to a stream and comparing it with the bytes kept at the
 * last load or save. Handlers that can change keys therefore end by refreshing the title, which
 * shows a star for a difference. Loading and closing first go through the same question about
 * unsaved changes, and a save there can still be cancelled.
 */
#include "apps/tastora/LayoutEditorForm.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "apps/tastora/ToolResources.h"
#include "tastora/platform/core/CodePage.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/streaming/Filer.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/platform/streaming/TypeInfo.h"
#include "tastora/runtime/layouts/LayoutNames.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora::tool {

namespace {
template <class T>
T* Bind(TComponent& form, const char* name) {
  // The cast gives null for a component of another class as well as for a missing one, so both
  // raise here and the members bound in the constructor are not null.
  T* component = As<T>(form.FindComponent(name));
  if (component == nullptr) throw EComponentError(std::string("The layout editor form description lacks ") + name);
  return component;
}

// The moves go one layout unit at a time.
constexpr int kMoveDelta = 1;

// The layout's stream, as a layout file holds it.
std::string LayoutBytes(const TKeyCollection& keys) {
  TMemoryStream stream;
  {
    // The inner block destroys the writer before the bytes are taken, so nothing it may still hold
    // back is missing from them.
    TWriter writer(stream);
    keys.WriteKeys(writer);
  }
  return stream.Bytes();
}
// The file's name, after the layout's name for people where the file is
// one of the shipped layouts' ("German (QWERTZ): de-qwertz.kly").
std::string ShownLayoutName(const std::string& fileName) {
  if (fileName.empty()) return "untitled";
  std::filesystem::path path(fileName);
  std::string file = path.filename().string();
  std::vector<std::string> shipped = ShippedLayoutNames();
  // Compares the name without folder and extension, so a user's own copy of de-qwertz.kly in some
  // other folder also gets the name for people.
  if (std::find(shipped.begin(), shipped.end(), path.stem().string()) == shipped.end()) return file;
  return Utf8ToAnsi(DescribeLayout(path.stem().string()).Name) + ": " + file;
}

}  // namespace

const TColor TLayoutEditorForm::kGridColors[] = {clSilver, clGray, clBlue, clTeal, clBtnFace};
const int TLayoutEditorForm::kGridColorCount = sizeof(kGridColors) / sizeof(kGridColors[0]);

TLayoutEditorForm::TLayoutEditorForm(TComponent* owner, const std::string& fileName)
    : TForm(owner), FFileName(fileName) {
  // Comes before the description is read, since reading looks up the published handlers by name;
  // the components can be bound after that.
  RegisterLayoutEditorFormClasses();
  ReadFormDescription(*this, std::string(ToolResource("LayoutEditorForm.form")));
  FLayoutPanel = Bind<TTastoraLayoutEditor>(*this, "LayoutPanel");
  FKeyPopupMenu = Bind<TPopupMenu>(*this, "KeyPopupMenu");
  FOpenDialog = Bind<TOpenDialog>(*this, "OpenDialog");
  FSaveDialog = Bind<TSaveDialog>(*this, "SaveDialog");
  FFontDialog = Bind<TFontDialog>(*this, "FontDialog");
  // A name without a file is no error: the panel stays as described, and the name is kept for the
  // title and the save dialog.
  if (!fileName.empty() && std::filesystem::exists(fileName)) FLayoutPanel->LoadLayout(fileName);
  // Taken before MarkSaved, which replaces the caption with one that ends in this text.
  FTitle = Caption();
  MarkSaved();
  DoCreate();
}

TLayoutEditorForm::~TLayoutEditorForm() { DoDestroy(); }

// Compares contents rather than keeping a flag, so an edit that is taken back counts as no change.
// Each call writes out the whole layout.
bool TLayoutEditorForm::IsModified() const { return LayoutBytes(FLayoutPanel->Keys()) != FSavedLayout; }

// Call it after FFileName is set, because the title it refreshes is made from that name.
void TLayoutEditorForm::MarkSaved() {
  FSavedLayout = LayoutBytes(FLayoutPanel->Keys());
  UpdateTitle();
}

void TLayoutEditorForm::UpdateTitle() {
  // The shown name is worked out again just when the file name changes. The empty test covers the
  // first call for an untitled layout, where both file names are empty and so equal.
  if (FNamedFile != FFileName || FShownName.empty()) {
    FNamedFile = FFileName;
    FShownName = ShownLayoutName(FFileName);
  }
  SetCaption(FShownName + (IsModified() ? " *" : "") + " - " + FTitle);
}

// True means the caller may drop the current layout. Yes counts only if the save went through, so
// cancelling the save dialog also keeps the layout; any answer but Yes and No gives false.
bool TLayoutEditorForm::ConfirmDiscard() {
  UpdateTitle();
  if (!IsModified()) return true;
  std::string name = FFileName.empty() ? std::string("untitled") : std::filesystem::path(FFileName).filename().string();
  int answer = MessageDlg("Save changes to " + name + "?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
  if (answer == mrYes) return SaveAs();
  return answer == mrNo;
}

// The question comes first; if it is cancelled, the base class is not asked.
bool TLayoutEditorForm::CloseQuery() { return ConfirmDiscard() && TForm::CloseQuery(); }

void TLayoutEditorForm::NewKeyBtnClick(TObject*) {
  FLayoutPanel->NewKey();
  UpdateTitle();
}
void TLayoutEditorForm::ClearAllBtnClick(TObject*) {
  FLayoutPanel->ClearAll();
  UpdateTitle();
}
void TLayoutEditorForm::UpBtnClick(TObject*) {
  FLayoutPanel->MoveKeysUp(kMoveDelta);
  UpdateTitle();
}
void TLayoutEditorForm::DownBtnClick(TObject*) {
  FLayoutPanel->MoveKeysDown(kMoveDelta);
  UpdateTitle();
}
void TLayoutEditorForm::LeftBtnClick(TObject*) {
  FLayoutPanel->MoveKeysLeft(kMoveDelta);
  UpdateTitle();
}
void TLayoutEditorForm::RightBtnClick(TObject*) {
  FLayoutPanel->MoveKeysRight(kMoveDelta);
  UpdateTitle();
}

void TLayoutEditorForm::KeyFontBtnClick(TObject*) {
  FFontDialog->SetFont(FLayoutPanel->DefaultKeyFont());
  if (FFontDialog->Execute()) FLayoutPanel->SetKeyFont(FFontDialog->Font());
  UpdateTitle();
}

void TLayoutEditorForm::DefaultFontBtnClick(TObject*) {
  FFontDialog->SetFont(FLayoutPanel->DefaultKeyFont());
  if (FFontDialog->Execute()) FLayoutPanel->SetDefaultFont(FFontDialog->Font());
  UpdateTitle();
}

void TLayoutEditorForm::GridColorBtnClick(TObject*) {
  // A colour outside the list leaves 0 and so starts at clSilver. From clBtnFace, index 4 of 5, (4
  // + 1) % 5 gives 0 again. The title needs no refresh, as the compared bytes come from the keys
  // alone.
  int next = 0;
  for (int i = 0; i < kGridColorCount; ++i)
    if (kGridColors[i] == FLayoutPanel->GridColor()) next = (i + 1) % kGridColorCount;
  FLayoutPanel->SetGridColor(kGridColors[next]);
}

void TLayoutEditorForm::LoadBtnClick(TObject*) {
  if (!ConfirmDiscard()) return;
  if (!FFileName.empty()) FOpenDialog->SetFileName(FFileName);
  if (!FOpenDialog->Execute()) return;
  // Loads before the name is taken over: if loading raises, FFileName and the saved bytes still
  // belong to the earlier file.
  FLayoutPanel->LoadLayout(FOpenDialog->FileName());
  FFileName = FOpenDialog->FileName();
  MarkSaved();
}

void TLayoutEditorForm::SaveBtnClick(TObject*) { SaveAs(); }

// Asks for a file each time, even when the layout has a name, and returns false if the dialog is
// cancelled.
bool TLayoutEditorForm::SaveAs() {
  if (!FFileName.empty()) {
    std::filesystem::path path(FFileName);
    // A bare name such as my.kly has no parent path, so the dialog starts in the current
    // directory.
    FSaveDialog->SetInitialDir(path.has_parent_path() ? path.parent_path().string() : std::string("."));
    FSaveDialog->SetFileName(path.filename().string());
  }
  if (!FSaveDialog->Execute()) return false;
  FLayoutPanel->SaveLayout(FSaveDialog->FileName());
  FFileName = FSaveDialog->FileName();
  MarkSaved();
  return true;
}

void TLayoutEditorForm::LayoutPanelKeyClicked(TKey* key) {
  FLayoutPanel->ShowKeyPropertiesDialog(key);
  UpdateTitle();
}

void TLayoutEditorForm::LayoutPanelKeyRightClicked(TKey* key) {
  // Remembered before the menu opens, because its item handlers receive no key and act on this
  // one.
  FMenuKey = key;
  TPoint at = Mouse.CursorPos();
  FKeyPopupMenu->Popup(at.x, at.y);
}

void TLayoutEditorForm::DeleteMenuItemClick(TObject*) {
  if (FMenuKey) FLayoutPanel->DeleteKey(FMenuKey.Get());
  UpdateTitle();
}

void TLayoutEditorForm::PropertiesMenuItemClick(TObject*) {
  if (FMenuKey) FLayoutPanel->ShowKeyPropertiesDialog(FMenuKey.Get());
  UpdateTitle();
}

// Nothing else in this file ties the handlers to controls, so a method renamed here needs the same
// name in the form description.
TASTORA_PUBLISHED(TLayoutEditorForm) {
  b.Method("NewKeyBtnClick", &TLayoutEditorForm::NewKeyBtnClick);
  b.Method("ClearAllBtnClick", &TLayoutEditorForm::ClearAllBtnClick);
  b.Method("UpBtnClick", &TLayoutEditorForm::UpBtnClick);
  b.Method("DownBtnClick", &TLayoutEditorForm::DownBtnClick);
  b.Method("LeftBtnClick", &TLayoutEditorForm::LeftBtnClick);
  b.Method("RightBtnClick", &TLayoutEditorForm::RightBtnClick);
  b.Method("KeyFontBtnClick", &TLayoutEditorForm::KeyFontBtnClick);
  b.Method("DefaultFontBtnClick", &TLayoutEditorForm::DefaultFontBtnClick);
  b.Method("GridColorBtnClick", &TLayoutEditorForm::GridColorBtnClick);
  b.Method("LoadBtnClick", &TLayoutEditorForm::LoadBtnClick);
  b.Method("SaveBtnClick", &TLayoutEditorForm::SaveBtnClick);
  b.Method("LayoutPanelKeyClicked", &TLayoutEditorForm::LayoutPanelKeyClicked);
  b.Method("LayoutPanelKeyRightClicked", &TLayoutEditorForm::LayoutPanelKeyRightClicked);
  b.Method("DeleteMenuItemClick", &TLayoutEditorForm::DeleteMenuItemClick);
  b.Method("PropertiesMenuItemClick", &TLayoutEditorForm::PropertiesMenuItemClick);
}

void RegisterLayoutEditorFormClasses() {
  // Each new form calls this; the flag lets the class be published once.
  static bool registered = false;
  if (registered) return;
  registered = true;
  TASTORA_PUBLISH(TLayoutEditorForm);
}

}  // namespace tastora::tool
