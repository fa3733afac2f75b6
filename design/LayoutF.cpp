/*
 * Runs the dialog in which a key collection is laid out by hand. The constructor builds the form
 * from an embedded description, looks up its components by name, then gives each key of the
 * caller's collection a control on the layout panel. Mouse handlers on those controls turn a press
 * into either a drag, which writes new positions into the key, or a click, which opens the key's
 * properties. The actions add, delete, shift, clear, restyle, save and load keys on that same
 * collection, so edits take effect at once. Controls belong to the dialog while keys belong to the
 * collection, so controls are taken down before the keys are cleared or reloaded, and when the
 * dialog goes.
 */
#include "tastora/design/LayoutF.h"

#include <filesystem>
#include <memory>

#include "tastora/design/IdeResources.h"
#include "tastora/platform/controls/ActnList.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/TypeInfo.h"
#include "tastora/runtime/editor/KeyGrid.h"
#include "tastora/runtime/editor/KeyPropertiesF.h"
#include "tastora/runtime/keys/Key.h"
#include "tastora/runtime/keys/KeyCollection.h"
#include "tastora/runtime/keys/KeyControl.h"
#include "tastora/runtime/layouts/ShippedLayouts.h"

namespace tastora {

namespace {

// The grid's colour is fixed.
constexpr TColor kGridColor = clSilver;
// Block moves: 4 layout units.
constexpr int kShiftUnits = 4;
// A move by more than this many pixels from the press point starts a drag.
constexpr int kDragThreshold = 2;

// A name that is not found comes back as null rather than as an error, which is why BindComponents
// checks all its results at the end.
template <class T>
T* Bind(TComponent& form, const char* name) {
  return As<T>(form.FindComponent(name));
}

// "object as T" where the chain from an action to its key control must
// hold: nil does not pass either.
template <class T>
T* Cast(TObject* object) {
  if (object == nullptr) RaiseInvalidCast();
  return As<T>(object);
}

int Abs(int v) { return v < 0 ? -v : v; }

}  // namespace

// Handlers are published here under string names, so renaming a method must leave its string in
// step with the form description. The key controls' mouse and click handlers are absent because
// CreateKeyControl attaches them in code.
TASTORA_PUBLISHED(TLayoutForm) {
  b.Method("NewKeyActionExecute", &TLayoutForm::NewKeyActionExecute);
  b.Method("DeleteKeyActionExecute", &TLayoutForm::DeleteKeyActionExecute);
  b.Method("PropertiesActionExecute", &TLayoutForm::PropertiesActionExecute);
  b.Method("SaveLayoutActionExecute", &TLayoutForm::SaveLayoutActionExecute);
  b.Method("LoadLayoutActionExecute", &TLayoutForm::LoadLayoutActionExecute);
  b.Method("ClearAllBtnExecute", &TLayoutForm::ClearAllBtnExecute);
  b.Method("ShiftRightActionExecute", &TLayoutForm::ShiftRightActionExecute);
  b.Method("ShiftLeftActionExecute", &TLayoutForm::ShiftLeftActionExecute);
  b.Method("ShiftDownActionExecute", &TLayoutForm::ShiftDownActionExecute);
  b.Method("ShiftUpActionExecute", &TLayoutForm::ShiftUpActionExecute);
  b.Method("SetFontActionExecute", &TLayoutForm::SetFontActionExecute);
  b.Method("FormDestroy", &TLayoutForm::FormDestroy);
}

// The order matters: the class must be registered before the description is read, and the
// components bound before FontDialog and LayoutPanel are used. The collection is borrowed and must
// outlive the dialog.
TLayoutForm::TLayoutForm(TComponent* owner, TKeyCollection* keys) : TForm(owner) {
  if (keys == nullptr) throw EInvalidOperation("The layout dialog needs a key collection");
  try {
    RegisterLayoutFormClasses();
    ReadFormDescription(*this, std::string(IdeResource("LayoutF.form")));
    BindComponents();
    DoCreate();
    FKeys = keys;
    FKeyFont = new TFont();
    // New keys take this font, so it needs a value before the user has ever picked one.
    FKeyFont->Assign(FontDialog->Font());
    // The snap step is one layout unit in pixels, so a dragged key follows the cursor in whole
    // units.
    FSnapX = kPixelsPerUnit;
    FSnapY = kPixelsPerUnit;
    CreateGrid();
    CreateControls();
  } catch (...) {
    // No destroy handler runs for a dialog that was never made; the keys
    // must not keep controls that go with it.
    OnDestroy = {};
    // FKeys is still null if reading or binding failed. If CreateControls failed halfway, the keys
    // without a control are skipped.
    if (FKeys != nullptr) DestroyControls();
    delete FKeyFont;
    FKeyFont = nullptr;
    throw;
  }
}

TLayoutForm::~TLayoutForm() {
  // FormDestroy uses the collection and the font: it runs while they live.
  DoDestroy();
}

// Must run after the description is read. One missing component raises EComponentError, so the
// other methods can use these pointers without checking them.
void TLayoutForm::BindComponents() {
  LayoutPanel = Bind<TPanel>(*this, "LayoutPanel");
  TopPanel = Bind<TPanel>(*this, "TopPanel");
  NewKeyBtn = Bind<TButton>(*this, "NewKeyBtn");
  LoadLayoutBtn = Bind<TButton>(*this, "LoadLayoutBtn");
  SaveLayoutBtn = Bind<TButton>(*this, "SaveLayoutBtn");
  ClearBtn = Bind<TButton>(*this, "ClearBtn");
  KeyFontBtn = Bind<TButton>(*this, "KeyFontBtn");
  ShiftLeftBtn = Bind<TSpeedButton>(*this, "ShiftLeftBtn");
  ShiftUpBtn = Bind<TSpeedButton>(*this, "ShiftUpBtn");
  ShiftDownBtn = Bind<TSpeedButton>(*this, "ShiftDownBtn");
  ShiftRightBtn = Bind<TSpeedButton>(*this, "ShiftRightBtn");
  RightPanel = Bind<TPanel>(*this, "RightPanel");
  CloseBtn = Bind<TButton>(*this, "CloseBtn");
  ActionList = Bind<TActionList>(*this, "ActionList");
  NewKeyAction = Bind<TAction>(*this, "NewKeyAction");
  DeleteKeyAction = Bind<TAction>(*this, "DeleteKeyAction");
  PropertiesAction = Bind<TAction>(*this, "PropertiesAction");
  SaveLayoutAction = Bind<TAction>(*this, "SaveLayoutAction");
  LoadLayoutAction = Bind<TAction>(*this, "LoadLayoutAction");
  // Despite its name this is an action; the button is ClearBtn.
  ClearAllBtn = Bind<TAction>(*this, "ClearAllBtn");
  ShiftUpAction = Bind<TAction>(*this, "ShiftUpAction");
  ShiftDownAction = Bind<TAction>(*this, "ShiftDownAction");
  ShiftLeftAction = Bind<TAction>(*this, "ShiftLeftAction");
  ShiftRightAction = Bind<TAction>(*this, "ShiftRightAction");
  SetFontAction = Bind<TAction>(*this, "SetFontAction");
  PopupMenu = Bind<TPopupMenu>(*this, "PopupMenu");
  DeleteKey1 = Bind<TMenuItem>(*this, "DeleteKey1");
  Properties1 = Bind<TMenuItem>(*this, "Properties1");
  SaveDialog = Bind<TSaveDialog>(*this, "SaveDialog");
  OpenDialog = Bind<TOpenDialog>(*this, "OpenDialog");
  FontDialog = Bind<TFontDialog>(*this, "FontDialog");
  for (TComponent* c : std::initializer_list<TComponent*>{
           LayoutPanel,      TopPanel,         NewKeyBtn,       LoadLayoutBtn,    SaveLayoutBtn,   ClearBtn,
           KeyFontBtn,       ShiftLeftBtn,     ShiftUpBtn,      ShiftDownBtn,     ShiftRightBtn,   RightPanel,
           CloseBtn,         ActionList,       NewKeyAction,    DeleteKeyAction,  PropertiesAction, SaveLayoutAction,
           LoadLayoutAction, ClearAllBtn,      ShiftUpAction,   ShiftDownAction,  ShiftLeftAction, ShiftRightAction,
           SetFontAction,    PopupMenu,        DeleteKey1,      Properties1,      SaveDialog,      OpenDialog,
           FontDialog})
    if (c == nullptr) throw EComponentError("The layout dialog's form description lacks a component");
}

void TLayoutForm::CreateGrid() { CreateKeyGrid(*LayoutPanel, kGridColor); }

// Makes a control that is not yet tied to a key; the caller links the two with AssignControl. The
// shared popup menu is what later lets PopupKeyControl find the control that was right-clicked.
TKeyControl* TLayoutForm::CreateKeyControl() {
  auto* control = new TKeyControl(LayoutPanel);
  control->SetParent(LayoutPanel);
  control->OnMouseMove = TASTORA_METHOD(this, TLayoutForm, BtnMouseMove);
  control->OnMouseDown = TASTORA_METHOD(this, TLayoutForm, BtnMouseDown);
  control->OnMouseUp = TASTORA_METHOD(this, TLayoutForm, BtnMouseUp);
  control->SetPopupMenu(PopupMenu);
  control->OnClick = TASTORA_METHOD(this, TLayoutForm, BtnClick);
  return control;
}

// Expects keys whose earlier controls are gone, so a reload calls DestroyControls first.
void TLayoutForm::CreateControls() {
  for (int i = 0; i < FKeys->GetCount(); ++i) FKeys->GetItem(i)->AssignControl(CreateKeyControl());
}

// Frees the controls but leaves the keys in the collection. Clearing each pointer makes a second
// call harmless, and keeps a key from pointing at a freed control after the dialog closes.
void TLayoutForm::DestroyControls() {
  for (int i = 0; i < FKeys->GetCount(); ++i) {
    TKey* key = FKeys->GetItem(i);
    if (key->Control == nullptr) continue;
    key->Control->SetParent(nullptr);
    delete key->Control;
    key->Control = nullptr;
  }
  // A press on a freed control never sees its release.
  FMouseDown = false;
}

void TLayoutForm::NewKey() {
  auto key = std::make_unique<TKey>(ktNormal);
  key->SetTop(0);
  key->SetLeft(0);
  key->SetWidth(8);
  key->SetHeight(8);
  key->Font().Assign(*FKeyFont);
  TKey* added = key.get();
  // The collection takes over the key here, so the plain pointer is kept to reach it afterwards.
  // Until then the unique_ptr frees it if a step throws.
  FKeys->AddKey(key.release());
  added->AssignControl(CreateKeyControl());
}

void TLayoutForm::NewKeyActionExecute(TObject*) { NewKey(); }

void TLayoutForm::BtnMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button != mbLeft) return;
  FMouseDown = true;
  FDownX = X;
  FDownY = Y;
  // A drag whose release fell beside its key (a key one unit wide or
  // high) never got the click that ends it; a new press ends it instead.
  FDragging = false;
}

void TLayoutForm::BtnMouseMove(TObject* Sender, TShiftState, int X, int Y) {
  TKeyControl* control = Cast<TKeyControl>(Sender);
  // With a press at X 10, a move to 12 is still a click and a move to 13 starts a drag. This
  // tolerates a slightly unsteady hand.
  if (FMouseDown && (Abs(X - FDownX) > kDragThreshold || Abs(Y - FDownY) > kDragThreshold)) FDragging = true;
  if (!FDragging) return;
  // The event's point is relative to the control being moved: the cursor
  // on the panel decides where the key goes.
  TPoint p = LayoutPanel->ScreenToClient(Mouse.CursorPos());
  int w = control->Width();
  int h = control->Height();
  TKey* key = control->Key;
  // Centres the key on the snapped cursor, then converts to layout units. With 4 pixels a unit, a
  // cursor at 103 snaps to 100; a key 32 pixels wide then starts at 84, which is unit 21.
  key->SetLeft(((p.x / FSnapX) * FSnapX - w / 2) / kPixelsPerUnit);
  key->SetTop(((p.y / FSnapY) * FSnapY - h / 2) / kPixelsPerUnit);
}

// FDragging is left set on purpose, since BtnClick needs it to tell the end of a drag from a real
// click.
void TLayoutForm::BtnMouseUp(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button == mbLeft) FMouseDown = false;
}

// The click that ends a drag is swallowed here, otherwise every move of a key would open its
// properties.
void TLayoutForm::BtnClick(TObject* Sender) {
  if (FDragging) {
    FDragging = false;
    return;
  }
  ShowPropertiesForm(Sender);
}

// Walks from the action to the menu item that fired it, to its popup menu, to the control the menu
// was opened on. A missing link raises an invalid cast, so the actions using this work only from
// the popup menu.
TKeyControl* TLayoutForm::PopupKeyControl(TObject* Sender) {
  auto* action = Cast<TAction>(Sender);
  auto* item = Cast<TMenuItem>(action->ActionComponent());
  auto* menu = Cast<TPopupMenu>(item->GetParentMenu());
  return Cast<TKeyControl>(menu->PopupComponent());
}

void TLayoutForm::ShowPropertiesForm(TObject* Sender) {
  // The sender is the action when called from the popup menu, and the key control itself when
  // called from a click.
  TKey* key = Is<TAction>(Sender) ? PopupKeyControl(Sender)->Key : Cast<TKeyControl>(Sender)->Key;
  std::unique_ptr<TKeyPropertiesForm> form(new TKeyPropertiesForm(this, key));
  if (form->ShowModal() == mrOk) key->UpdateControl();
}

void TLayoutForm::PropertiesActionExecute(TObject* Sender) { ShowPropertiesForm(Sender); }

void TLayoutForm::DeleteKeyActionExecute(TObject* Sender) {
  FKeys->DeleteAndFreeKey(PopupKeyControl(Sender)->Key);
  // The control is looked up through the menu again because the key that led to it has just been
  // freed.
  TKeyControl* control = PopupKeyControl(Sender);
  control->SetParent(nullptr);
  delete control;
}

void TLayoutForm::ShiftRightActionExecute(TObject*) {
  for (TKey* key : *FKeys) key->SetLeft(key->Left() + kShiftUnits);
}

void TLayoutForm::ShiftDownActionExecute(TObject*) {
  for (TKey* key : *FKeys) key->SetTop(key->Top() + kShiftUnits);
}

// All keys move or none does, so the layout keeps its shape at the edge. Keys at 4 and 20 go to 0
// and 16, but with one at 3 nothing moves.
void TLayoutForm::ShiftLeftActionExecute(TObject*) {
  for (TKey* key : *FKeys)
    if (key->Left() < kShiftUnits) return;
  for (TKey* key : *FKeys) key->SetLeft(key->Left() - kShiftUnits);
}

void TLayoutForm::ShiftUpActionExecute(TObject*) {
  for (TKey* key : *FKeys)
    if (key->Top() < kShiftUnits) return;
  for (TKey* key : *FKeys) key->SetTop(key->Top() - kShiftUnits);
}

void TLayoutForm::ClearAllBtnExecute(TObject*) {
  if (MessageDlg(layoutstrings::SConfirmClearAll, mtConfirmation, {mbYes, mbNo}, 0) != mrYes) return;
  // The controls are reached through the keys, so they must go first.
  DestroyControls();
  FKeys->DeleteAllKeys();
}

void TLayoutForm::SetFontActionExecute(TObject*) {
  // Only No ends it: a box closed without an answer goes on.
  if (MessageDlg(layoutstrings::SConfirmSetFont, mtConfirmation, {mbYes, mbNo}, 0) == mrNo) return;
  if (!FontDialog->Execute()) return;
  // Kept beyond this call so that keys added later match the ones changed now.
  FKeyFont->Assign(FontDialog->Font());
  for (TKey* key : *FKeys) {
    key->Font().Assign(*FKeyFont);
    key->UpdateControl();
  }
}

namespace {

// The form description names a folder of another system; a layout dialog
// that finds no such folder opens where the layouts were installed.
void StartInShippedLayouts(TOpenDialog& dialog) {
  std::error_code error;
  // The error_code overload reports an absent or unreadable folder as false instead of throwing.
  if (std::filesystem::is_directory(dialog.InitialDir(), error)) return;
  std::string shipped = ShippedLayoutFolder();
  if (!shipped.empty()) dialog.SetInitialDir(shipped);
}

}  // namespace

void TLayoutForm::SaveLayoutActionExecute(TObject*) {
  StartInShippedLayouts(*SaveDialog);
  if (SaveDialog->Execute()) FKeys->SaveToFile(SaveDialog->FileName());
}

void TLayoutForm::LoadLayoutActionExecute(TObject*) {
  StartInShippedLayouts(*OpenDialog);
  if (!OpenDialog->Execute()) return;
  std::string name = OpenDialog->FileName();
  // Loading replaces the keys, and with them the only path DestroyControls has to the old
  // controls.
  DestroyControls();
  try {
    FKeys->LoadFromFile(name);
  } catch (...) {
    // A failed load keeps the keys it found: they are shown again before
    // the error is told.
    CreateControls();
    throw;
  }
  CreateControls();
}

// Only the controls and the font are freed; the keys stay with the collection's owner.
void TLayoutForm::FormDestroy(TObject*) {
  if (FKeys != nullptr) DestroyControls();
  delete FKeyFont;
  FKeyFont = nullptr;
}

void RegisterLayoutFormClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  TASTORA_PUBLISH(TLayoutForm);
}

}  // namespace tastora
