/*
 * Keeps one designed form together with its selection and its history of changes. New, Open and
 * Undo first build a complete form and then hand it to Adopt, which swaps it in, selects it and
 * takes its bytes as FState. Drop and DeleteSelection change the form in place and end in
 * Modified, which compares fresh bytes with FState, keeps the older ones for Undo and reports the
 * change through OnChange. Code that edits the form directly has to call Modified as well.
 */
#include "apps/tastora-designer/FormDesigner.h"
#include "apps/tastora-designer/ValueRanges.h"

#include <algorithm>
#include <cctype>

#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/FormText.h"
#include "tastora/platform/streaming/SafeSave.h"
#include "tastora/platform/streaming/TypeInfo.h"

namespace tastora::designer {

namespace {

// Button1Click passes; 1Click and the empty string do not. The casts are needed because the
// character functions are undefined for negative char values.
bool IsIdent(const std::string& name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Reads a form from a binary form stream, designed from the start: its
// components are made designed, and its events name handlers that are
// still to be written.
std::unique_ptr<TCustomForm> ReadDesignedForm(const std::string& binary) {
  const TRegisteredClass& cls = FindClass(ReadRootClassName(binary));
  std::unique_ptr<TComponent> root(cls.Create(nullptr));
  if (!Is<TCustomForm>(root.get()))
    throw EInvalidOperation("its root " + std::string(cls.Class->Name()) + " is not a form");
  root->SetDesigning(true);
  TMemoryStream stream(binary);
  ReadRootComponent(stream, *root);
  return std::unique_ptr<TCustomForm>(static_cast<TCustomForm*>(root.release()));
}

}  // namespace

TFormDesigner::TFormDesigner() = default;

// Rounds down, where C++ division rounds toward zero. With a grid of 8, 13 gives 8, -8 stays -8,
// and -1 gives -((1 + 7) / 8 * 8) = -8.
int TFormDesigner::SnapToGrid(int v) { return v >= 0 ? v / kGrid * kGrid : -((-v + kGrid - 1) / kGrid * kGrid); }

TFormDesigner::~TFormDesigner() = default;

void TFormDesigner::New() {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetDesigning(true);
  form->SetName("Form1");
  form->SetCaption("Form1");
  form->SetBounds(8, 8, 640, 320);
  Adopt(std::move(form));
  FModified = false;
  Changed();
}

void TFormDesigner::Open(const std::string& fileName) {
  std::unique_ptr<TCustomForm> form;
  // Reading ends before Adopt is reached, which is what keeps the current form on failure. The
  // error goes on as a plain Exception, without its original class.
  try {
    std::string bytes = LoadBytes(fileName);
    form = ReadDesignedForm(IsBinaryForm(bytes) ? bytes : FormTextToBinary(bytes));
  } catch (const Exception& e) {
    throw Exception(fileName + ": " + e.Message());
  }
  Adopt(std::move(form));
  FModified = false;
  Changed();
}

// Leaves FModified and the call of Changed to the caller, because New and Open end unmodified and
// Undo does not. FSelection and FState are taken from the new FForm, so they follow it.
void TFormDesigner::Adopt(std::unique_ptr<TCustomForm> form) {
  form->SetParent(FDesk);
  FForm = std::move(form);  // the form designed before goes, with all it owns
  FSelection = FForm.get();
  FState = FormBytes();
  FUndo.clear();
}

std::string TFormDesigner::FormBytes() const { return FForm != nullptr ? WriteRootComponentToBytes(*FForm) : ""; }

// After states A, B and C, FUndo holds A and B, and FState is C; Undo rebuilds the form from B and
// leaves A. The components are new objects then, so pointers into the old form are dead.
bool TFormDesigner::Undo() {
  if (FUndo.empty()) return false;
  // What was written from a form reads back; should it not, nothing changes.
  std::unique_ptr<TCustomForm> form = ReadDesignedForm(FUndo.back());
  FUndo.pop_back();
  // The selection is remembered by name because Adopt frees the object itself. Adopt also clears
  // FUndo, so the earlier states are moved aside and put back.
  std::string selected = FSelection ? FSelection->Name() : "";
  std::vector<std::string> earlier = std::move(FUndo);
  Adopt(std::move(form));
  FUndo = std::move(earlier);
  if (TComponent* again = FindComponent(selected)) FSelection = again;
  FModified = true;
  Changed();
  return true;
}

void TFormDesigner::Save(const std::string& fileName, bool asText) {
  if (FForm == nullptr) throw EInvalidOperation("There is no form to save");
  std::string binary = WriteRootComponentToBytes(*FForm);
  SaveBytesWhole(fileName, asText ? FormBinaryToText(binary) : binary);
  // Reached only when the write did not throw. The undo history stays, so Undo can go back past a
  // save.
  FModified = false;
}

bool TFormDesigner::IsTextFormName(const std::string& fileName) {
  std::string name = LowerCase(fileName);
  auto ends = [&](const std::string& ext) {
    return name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
  };
  if (ends(".txt")) return true;
  if (ends(".dfm")) return false;
  throw EInvalidOperation("'" + fileName + "' ends neither in .dfm nor in .txt");
}

// Gaps are filled: with Button1 and Button3 on the form, Button gives Button2.
std::string TFormDesigner::UniqueName(const std::string& base) const {
  for (int n = 1;; ++n) {
    std::string name = base + IntToStr(n);
    if (FindComponent(name) == nullptr) return name;
  }
}

TComponent* TFormDesigner::Drop(const TComponentClass& cls, TPoint at) {
  if (FForm == nullptr) throw EInvalidOperation("There is no form to drop " + std::string(cls.Info->Name()) + " onto");
  CheckDropPoint(at);
  std::string base = cls.Info->Name();
  if (base.size() > 1 && (base[0] == 'T' || base[0] == 't')) base.erase(0, 1);
  std::unique_ptr<TComponent> component(cls.Create(FForm.get()));
  component->SetName(UniqueName(base));
  if (auto* control = As<TControl>(component.get())) {
    control->SetBounds(SnapToGrid(at.x), SnapToGrid(at.y), control->Width(), control->Height());
    control->SetParent(FForm.get());
  }
  // Runs before Modified, so that what the class sets here belongs to the same undo step as the
  // drop.
  if (cls.Dropped) cls.Dropped(*component);
  TComponent* dropped = component.release();
  FSelection = dropped;
  Modified();
  return dropped;
}

// Nil is accepted and clears the selection. Only direct ownership by the form counts.
void TFormDesigner::Select(TComponent* component) {
  if (component != nullptr && component != FForm.get() && (FForm == nullptr || component->Owner() != FForm.get()))
    throw EComponentError("\"" + component->Name() + "\" is not a component of the form");
  FSelection = component;
  Changed();
}

void TFormDesigner::DeleteSelection() {
  TComponent* selection = FSelection.Get();
  if (selection == nullptr || selection == FForm.get()) return;
  // Done before the delete, so that the form is already selected when Modified calls OnChange.
  FSelection = FForm.get();
  delete selection;
  Modified();
}

TComponent* TFormDesigner::ComponentFor(TControl& control) const {
  if (FForm == nullptr) return nullptr;
  for (TControl* c = &control; c != nullptr; c = c->Parent())
    if (c == FForm.get() || c->Owner() == FForm.get()) return c;
  return nullptr;
}

TComponent* TFormDesigner::FindComponent(const std::string& name) const {
  if (FForm == nullptr || name.empty()) return nullptr;
  if (SameText(FForm->Name(), name)) return FForm.get();
  return FForm->FindComponent(name);
}

// A call that finds the bytes unchanged adds no undo step, but still sets FModified and calls
// OnChange. With 100 states kept, the next change drops the oldest.
void TFormDesigner::Modified() {
  FModified = true;
  std::string now = FormBytes();
  if (now != FState) {
    FUndo.push_back(std::move(FState));
    if (FUndo.size() > kUndoDepth) FUndo.erase(FUndo.begin());
    FState = std::move(now);
  }
  Changed();
}

void TFormDesigner::Changed() {
  if (OnChange) OnChange();
}

std::any TFormDesigner::CreateMethod(const std::string& name, const TPropInfo& event) {
  if (!IsIdent(name)) throw EPropertyError("\"" + name + "\" is not a valid method name");
  return event.DesignHandler(name);
}

// Gathers the handler names already used by the form and its components for events of the same
// type, each name once and sorted.
std::vector<std::string> TFormDesigner::GetMethods(const TPropInfo& event) const {
  std::vector<std::string> names;
  if (FForm == nullptr) return names;
  auto collect = [&](TComponent& c) {
    for (const TPropInfo* prop : GetPropList(c.ClassType())) {
      if (prop->Kind != pkEvent || prop->EventType != event.EventType) continue;
      TEventValue value = prop->GetEvent(c);
      if (value.Assigned && !value.Name.empty() &&
          std::find(names.begin(), names.end(), value.Name) == names.end())
        names.push_back(value.Name);
    }
  };
  collect(*FForm);
  for (int i = 0; i < FForm->ComponentCount(); ++i) collect(*FForm->Components(i));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tastora::designer
