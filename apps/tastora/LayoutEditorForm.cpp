#include "apps/tastora/LayoutEditorForm.h"

#include <filesystem>

#include "apps/tastora/ToolResources.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora::tool {

namespace {
template <class T>
T* Bind(TComponent& form, const char* name) {
  T* component = As<T>(form.FindComponent(name));
  if (component == nullptr) throw EComponentError(std::string("The layout editor form description lacks ") + name);
  return component;
}

// The moves go one layout unit at a time.
constexpr int kMoveDelta = 1;
}  // namespace

const TColor TLayoutEditorForm::kGridColors[] = {clSilver, clGray, clBlue, clTeal, clBtnFace};
const int TLayoutEditorForm::kGridColorCount = sizeof(kGridColors) / sizeof(kGridColors[0]);

TLayoutEditorForm::TLayoutEditorForm(TComponent* owner, const std::string& fileName)
    : TForm(owner), FFileName(fileName) {
  RegisterLayoutEditorFormClasses();
  ReadFormDescription(*this, std::string(ToolResource("LayoutEditorForm.form")));
  FLayoutPanel = Bind<TTastoraLayoutEditor>(*this, "LayoutPanel");
  FKeyPopupMenu = Bind<TPopupMenu>(*this, "KeyPopupMenu");
  FOpenDialog = Bind<TOpenDialog>(*this, "OpenDialog");
  FSaveDialog = Bind<TSaveDialog>(*this, "SaveDialog");
  FFontDialog = Bind<TFontDialog>(*this, "FontDialog");
  if (!fileName.empty() && std::filesystem::exists(fileName)) FLayoutPanel->LoadLayout(fileName);
  DoCreate();
}

TLayoutEditorForm::~TLayoutEditorForm() { DoDestroy(); }

void TLayoutEditorForm::NewKeyBtnClick(TObject*) { FLayoutPanel->NewKey(); }
void TLayoutEditorForm::ClearAllBtnClick(TObject*) { FLayoutPanel->ClearAll(); }
void TLayoutEditorForm::UpBtnClick(TObject*) { FLayoutPanel->MoveKeysUp(kMoveDelta); }
void TLayoutEditorForm::DownBtnClick(TObject*) { FLayoutPanel->MoveKeysDown(kMoveDelta); }
void TLayoutEditorForm::LeftBtnClick(TObject*) { FLayoutPanel->MoveKeysLeft(kMoveDelta); }
void TLayoutEditorForm::RightBtnClick(TObject*) { FLayoutPanel->MoveKeysRight(kMoveDelta); }

void TLayoutEditorForm::KeyFontBtnClick(TObject*) {
  FFontDialog->SetFont(FLayoutPanel->DefaultKeyFont());
  if (FFontDialog->Execute()) FLayoutPanel->SetKeyFont(FFontDialog->Font());
}

void TLayoutEditorForm::DefaultFontBtnClick(TObject*) {
  FFontDialog->SetFont(FLayoutPanel->DefaultKeyFont());
  if (FFontDialog->Execute()) FLayoutPanel->SetDefaultFont(FFontDialog->Font());
}

void TLayoutEditorForm::GridColorBtnClick(TObject*) {
  int next = 0;
  for (int i = 0; i < kGridColorCount; ++i)
    if (kGridColors[i] == FLayoutPanel->GridColor()) next = (i + 1) % kGridColorCount;
  FLayoutPanel->SetGridColor(kGridColors[next]);
}

void TLayoutEditorForm::LoadBtnClick(TObject*) {
  if (!FFileName.empty()) FOpenDialog->SetFileName(FFileName);
  if (!FOpenDialog->Execute()) return;
  FLayoutPanel->LoadLayout(FOpenDialog->FileName());
  FFileName = FOpenDialog->FileName();
}

void TLayoutEditorForm::SaveBtnClick(TObject*) {
  if (!FFileName.empty()) {
    std::filesystem::path path(FFileName);
    FSaveDialog->SetInitialDir(path.has_parent_path() ? path.parent_path().string() : std::string("."));
    FSaveDialog->SetFileName(path.filename().string());
  }
  if (!FSaveDialog->Execute()) return;
  FLayoutPanel->SaveLayout(FSaveDialog->FileName());
  FFileName = FSaveDialog->FileName();
}

void TLayoutEditorForm::LayoutPanelKeyClicked(TKey* key) { FLayoutPanel->ShowKeyPropertiesDialog(key); }

void TLayoutEditorForm::LayoutPanelKeyRightClicked(TKey* key) {
  FMenuKey = key;
  TPoint at = Mouse.CursorPos();
  FKeyPopupMenu->Popup(at.x, at.y);
}

void TLayoutEditorForm::DeleteMenuItemClick(TObject*) {
  if (FMenuKey) FLayoutPanel->DeleteKey(FMenuKey.Get());
}

void TLayoutEditorForm::PropertiesMenuItemClick(TObject*) {
  if (FMenuKey) FLayoutPanel->ShowKeyPropertiesDialog(FMenuKey.Get());
}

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
  static bool registered = false;
  if (registered) return;
  registered = true;
  TASTORA_PUBLISH(TLayoutEditorForm);
}

}  // namespace tastora::tool
