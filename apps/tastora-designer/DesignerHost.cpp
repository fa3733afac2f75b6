/*
 * Ties the designer window together: palette, inspector, grab handles and the form being designed,
 * which FDesigner holds. Presses on the form arrive through the design input hook and select,
 * drop, move or size components; inspector edits go through property editors found by path.
 * Changes reach the inspector through FDesigner's OnChange or a direct RefreshInspector. New, Open
 * and closing the window first ask ConfirmDiscard, and FFileName remembers what the next save
 * should propose.
 */
#include "apps/tastora-designer/DesignerHost.h"

#include <algorithm>
#include <cstdlib>

#include "apps/tastora-designer/HostResources.h"
#include "apps/tastora-designer/ValueRanges.h"
#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/designtime/Palette.h"
#include "tastora/platform/graphics/Bitmap.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/platform/forms/ErrorMessage.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/platform/streaming/FormStream.h"

namespace tastora::designer {

namespace {

// A press that moves less than this on both axes selects without moving.
constexpr int kMoveThreshold = 2;

// Which edges each grab handle moves, by TGrabHandles::HandleRect's index:
// the top row left to right, the middle row's two, the bottom row.
struct THandleEdges {
  bool Left, Top, Right, Bottom;
};
// Handle 0, the top left corner, moves the left and top edges; handle 4, right of the middle row,
// moves the right one alone. No handle moves two opposite edges, which Resize relies on.
constexpr THandleEdges kHandleEdges[8] = {
    {true, true, false, false},  {false, true, false, false},  {false, true, true, false},
    {true, false, false, false}, {false, false, true, false},
    {true, false, false, true},  {false, false, false, true},  {false, false, true, true}};

// An edge goes to the grid line nearest to it.
int NearestGridLine(int v) { return TFormDesigner::SnapToGrid(v + TFormDesigner::kGrid / 2); }

// The next grid line after v (step 1) or before it (step -1).
int NextGridLine(int v, int step) {
  // Counts on SnapToGrid giving the line at or before v. On a grid of 8, 13 goes to 16 or back to
  // 8, while 16, already on a line, goes to 24 or 8.
  int line = TFormDesigner::SnapToGrid(v);
  if (step > 0) return line + TFormDesigner::kGrid;
  return line == v ? line - TFormDesigner::kGrid : line;
}

template <class T>
T& PartOf(TCustomForm& window, const std::string& name) {
  // A missing name and a component of another class end in the same exception, so a window
  // description that lost a part fails early.
  auto* part = As<T>(window.FindComponent(name));
  if (part == nullptr) throw EComponentError("The designer window has no " + name);
  return *part;
}

TPanel& PanelOf(TCustomForm& window, const std::string& name) { return PartOf<TPanel>(window, name); }
TButton& ButtonOf(TCustomForm& window, const std::string& name) { return PartOf<TButton>(window, name); }

// "Font.Size" gives Font and Size. There is at least one part, even for an empty path, so callers
// may read parts[0].
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1)
    parts.push_back(path.substr(start, dot - start));
  parts.push_back(path.substr(start));
  return parts;
}

std::unique_ptr<TPropertyEditor> TakeByName(std::vector<std::unique_ptr<TPropertyEditor>>& editors,
                                            const std::string& name) {
  for (auto& editor : editors)
    if (SameText(editor->GetName(), name)) return std::move(editor);
  return nullptr;
}

void AddRows(std::vector<TInspectorRow>& rows, TPropertyEditor& editor, const std::string& prefix, int depth) {
  TPropertyAttributes attributes = editor.GetAttributes();
  TInspectorRow row;
  // Name is the whole path, such as Font.Size, by which the host finds the editor again; Label is
  // the last part, for display.
  row.Name = prefix + editor.GetName();
  row.Label = editor.GetName();
  row.Value = editor.GetValue();
  row.Depth = depth;
  row.HasDialog = attributes.Contains(paDialog);
  row.ReadOnly = attributes.Contains(paReadOnly);
  // A handler's name is typed, new or not; other lists are chosen from.
  if (attributes.Contains(paValueList) && editor.PropInfo().Kind != pkEvent) row.Values = editor.GetValues();
  // Copied rather than moved, because row.Name is still needed as the prefix of the parts.
  rows.push_back(row);
  // Objects show their parts below them (Font.Name, Font.Size...); sets
  // keep theirs folded, as their value names the members.
  if (!attributes.Contains(paSubProperties) || editor.PropInfo().Kind != pkClass) return;
  for (auto& part : editor.GetProperties()) AddRows(rows, *part, row.Name + ".", depth + 1);
}

TInspectorRow Heading(const std::string& text) {
  TInspectorRow row;
  row.Name = row.Label = text;
  row.Heading = true;
  return row;
}

}  // namespace

TDesignerHost::TDesignerHost() {
  FWindow = std::make_unique<TForm>(nullptr);
  // The description creates the panels and buttons that the lines below look up by name, so it has
  // to be read first.
  ReadFormDescription(*FWindow, std::string(HostResource("DesignerWindow.form")));
  FPalette = new TComponentPalette(FWindow.get());
  FPalette->SetParent(&PanelOf(*FWindow, "PalettePanel"));
  FPalette->SetAlign(alClient);
  FInspector = new TPropertyGrid(FWindow.get());
  FInspector->SetParent(&PanelOf(*FWindow, "InspectorPanel"));
  FInspector->SetAlign(alClient);
  FInspector->OnDialogButton = TDialogButtonEvent(this, &TDesignerHost::InspectorButton);
  FInspector->OnValueEdited = TValueEditedEvent(this, &TDesignerHost::InspectorValueEdited);
  FHandles = new TGrabHandles(FWindow.get());
  FHandles->SetParent(&PanelOf(*FWindow, "DeskPanel"));
  ButtonOf(*FWindow, "NewButton").OnClick = [this](TObject*) { NewForm(); };
  ButtonOf(*FWindow, "OpenButton").OnClick = [this](TObject*) { OpenForm(); };
  ButtonOf(*FWindow, "SaveButton").OnClick = [this](TObject*) { SaveForm(); };
  FWindow->OnKeyDown = TKeyDownEvent(this, &TDesignerHost::WindowKeyDown);
  FWindow->OnCloseQuery = TCloseQueryEvent(this, &TDesignerHost::WindowCloseQuery);
  Screen().AddRoot(FWindow.get());
  FWindow->SetVisible(true);
  // The designer gets its desk and its change callback before design input is switched to this
  // host, so a first press finds both in place.
  FDesigner.SetDesk(&PanelOf(*FWindow, "DeskPanel"));
  FDesigner.OnChange = [this] { RefreshInspector(); };
  FPreviousInput = SetDesignInput(this);
  // Nothing has changed yet to trigger these, so the first fill is done by hand.
  RefreshPalette();
  RefreshInspector();
}

// Runs before the members are destroyed, so design input no longer leads to this host when its
// window goes.
TDesignerHost::~TDesignerHost() { SetDesignInput(FPreviousInput); }

void TDesignerHost::AddPackageFolder(const std::string& folder) { FPackages.AddSearchPath(folder); }

const TPackage& TDesignerHost::LoadPackage(const std::string& nameOrFile) {
  TPackage& package = FPackages.LoadPackage(nameOrFile);
  RefreshPalette();
  // The palette opens where the package put its first class, not on the
  // pages of the packages it required.
  const std::vector<const TClassInfo*>& added = package.Registered().PaletteClasses;
  if (!added.empty()) {
    const std::vector<TPaletteTab>& tabs = FPalette->Tabs();
    // The loop does not stop at a match: a class found on several pages opens the last of them. A
    // package that adds no class leaves the page as it was.
    for (size_t i = 0; i < tabs.size(); ++i)
      for (const TPaletteButton& button : tabs[i].Buttons)
        if (button.ClassName == added.front()->Name()) FPalette->SetActiveTab(static_cast<int>(i));
  }
  return package;
}

void TDesignerHost::RefreshPalette() {
  std::vector<TPaletteTab> tabs;
  // Rebuilds every tab from the global palette; the leading :: picks that function rather than a
  // member. SetTabs then keeps the page index if it can and disarms.
  for (const TPalettePage& page : ::tastora::Palette().Pages()) {
    TPaletteTab tab{page.Name, {}};
    for (const TComponentClass& cls : page.Classes) {
      std::shared_ptr<TBitmap> glyph(FPackages.PaletteBitmap(*cls.Info));
      // Palette bitmaps leave out the colour of their bottom left pixel.
      if (glyph != nullptr) glyph->SetTransparent(true);
      tab.Buttons.push_back({cls.Info->Name(), std::move(glyph)});
    }
    tabs.push_back(std::move(tab));
  }
  FPalette->SetTabs(std::move(tabs));
}

// The point is in the client coordinates of the designed form.
TComponent* TDesignerHost::Drop(const std::string& className, TPoint at) {
  const TComponentClass* cls = ::tastora::Palette().FindClass(className);
  if (cls == nullptr) throw EComponentError("Class " + className + " is not on the palette");
  return FDesigner.Drop(*cls, at);
}

std::unique_ptr<TPropertyEditor> TDesignerHost::FindEditor(const std::string& path) {
  TComponent* selection = FDesigner.Selection();
  if (selection == nullptr) throw EPropertyError("Nothing is selected");
  std::vector<std::string> parts = SplitPath(path);
  // For "Font.Size" this takes the Font editor from the selection's list, then Size from the
  // editors Font returns. Each part replaces its parent in the variable, and a part not found ends
  // the loop with null.
  auto editors = GetComponentProperties(&FDesigner, *selection);
  std::unique_ptr<TPropertyEditor> editor = TakeByName(editors, parts[0]);
  std::string reached = parts[0];
  for (size_t i = 1; editor != nullptr && i < parts.size(); ++i) {
    if (!editor->GetAttributes().Contains(paSubProperties))
      throw EPropertyError("Property " + reached + " of " + selection->Name() + " has no parts");
    auto subs = editor->GetProperties();
    editor = TakeByName(subs, parts[i]);
    // Extended before the null test below, so the error names the path up to and including the
    // part that was not found.
    reached += "." + parts[i];
  }
  if (editor == nullptr) throw EPropertyError(selection->Name() + " has no property " + reached);
  return editor;
}

void TDesignerHost::SetProperty(const std::string& path, const std::string& value) {
  try {
    std::unique_ptr<TPropertyEditor> editor = FindEditor(path);
    // Selection can be dereferenced because FindEditor has thrown if nothing is selected. The
    // check comes before SetValue, so a value it throws on does not reach the component.
    CheckPropertyValue(*FDesigner.Selection(), path, value);
    editor->SetValue(value);
  } catch (...) {
    // A value refused half-way may have changed something all the same.
    RefreshInspector();
    throw;
  }
  RefreshInspector();
}

void TDesignerHost::EditProperty(const std::string& path) {
  std::unique_ptr<TPropertyEditor> editor = FindEditor(path);
  if (!editor->GetAttributes().Contains(paDialog))
    throw EPropertyError("Property " + path + " has no dialog to edit it in");
  editor->Edit();
  RefreshInspector();
}

void TDesignerHost::RefreshInspector() {
  TComponent* selection = FDesigner.Selection();
  if (selection == nullptr) {
    FInspector->SetContent("", {});
    return;
  }
  std::vector<TInspectorRow> properties{Heading("Properties")};
  std::vector<TInspectorRow> events{Heading("Events")};
  // Each editor goes to one of two lists by its kind, so events end up below the properties
  // whatever order they come in.
  for (auto& editor : GetComponentProperties(&FDesigner, *selection))
    AddRows(editor->PropInfo().Kind == pkEvent ? events : properties, *editor, "", 0);
  properties.insert(properties.end(), events.begin(), events.end());
  FInspector->SetContent(selection->Name() + ": " + selection->ClassName(), std::move(properties));
  // A component that is no control (an action list) has no handles.
  auto* control = Is<TControl>(selection) ? static_cast<TControl*>(selection) : nullptr;
  // The form itself gets no handles either: it can be selected but not dragged or sized on the
  // desk.
  FHandles->Follow(control != FDesigner.Form() ? control : nullptr);
}

void TDesignerHost::InspectorButton(TObject*, int row) { EditProperty(FInspector->Rows()[static_cast<size_t>(row)].Name); }

void TDesignerHost::InspectorValueEdited(TObject*, int row, std::string text) {
  // The row's Name is the full path, so a nested row like Font.Size needs no special case.
  SetProperty(FInspector->Rows()[static_cast<size_t>(row)].Name, text);
}

bool TDesignerHost::DeleteSelection() {
  TComponent* selection = FDesigner.Selection();
  // The form is the root of the design and is not deleted this way; false also leaves the key
  // unused in WindowKeyDown.
  if (selection == nullptr || selection == FDesigner.Form()) return false;
  // Drops a half-typed value before the component it belongs to is gone.
  FInspector->CancelEdit();
  FDesigner.DeleteSelection();
  return true;
}

bool TDesignerHost::NudgeSelection(uint16_t key, TShiftState shift) {
  TComponent* selection = FDesigner.Selection();
  // During a drag the bounds are computed from where it began, so an arrow key's change would be
  // lost at the next mouse move.
  if (!Is<TControl>(selection) || selection == FDesigner.Form() || FMoving) return false;
  auto* control = static_cast<TControl*>(selection);
  int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
  int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
  if (dx == 0 && dy == 0) return false;
  bool fine = shift.Contains(ssCtrl);
  // An axis without movement keeps its value even when off the grid. Ctrl moves by one pixel,
  // otherwise the edge goes to the next grid line.
  auto step = [&](int v, int d) { return d == 0 ? v : fine ? v + d : NextGridLine(v, d); };
  int left = control->Left(), top = control->Top(), width = control->Width(), height = control->Height();
  if (shift.Contains(ssShift)) {
    // The right edge is what steps, not the width: on a grid of 8, left 10 and width 25 put the
    // edge at 35; it goes to 40, so the width becomes 30.
    width = std::max(kMinSize, step(left + width, dx) - left);
    height = std::max(kMinSize, step(top + height, dy) - top);
  } else {
    left = step(left, dx);
    top = step(top, dy);
  }
  // All four edges are tested before SetBounds, so the control moves completely or not at all. The
  // key still counts as used.
  for (int v : {left, top, left + width, top + height})
    if (v < -kCoordinateLimit || v > kCoordinateLimit) return true;  // at the edge of the coordinates: stays
  control->SetBounds(left, top, width, height);
  FDesigner.Modified();
  return true;
}

bool TDesignerHost::Undo() {
  FInspector->CancelEdit();
  // Ends a drag in progress, as FMoving points into the form that the undo is about to change.
  FMoving = nullptr;
  return FDesigner.Undo();
}

void TDesignerHost::WindowKeyDown(TObject*, uint16_t& key, TShiftState shift) {
  // While a value is edited, the keys belong to the text.
  if (FInspector->EditRow() >= 0) return;
  bool used = false;
  if (key == VK_DELETE) used = DeleteSelection();
  else if (key == 'Z' && shift.Contains(ssCtrl)) used = Undo();
  else used = NudgeSelection(key, shift);
  // Zero marks the key as handled, so no other control acts on it.
  if (used) key = 0;
}

void TDesignerHost::WindowCloseQuery(TObject*, bool& canClose) { canClose = ConfirmDiscard(); }

bool TDesignerHost::ConfirmDiscard() {
  TCustomForm* form = FDesigner.Form();
  if (form == nullptr || !FDesigner.IsModified()) return true;
  int answer = MessageDlg("Save changes to " + form->Name() + "?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
  // Yes lets the caller go on if the save succeeded; cancelling the file dialog or a failed write
  // keeps the form open, like Cancel.
  if (answer == mrYes) return SaveForm();
  return answer == mrNo;
}

void TDesignerHost::NewForm() {
  if (!ConfirmDiscard()) return;
  FInspector->CancelEdit();
  FDesigner.New();
  // Without a file name the next save proposes the form's name.
  FFileName.clear();
}

void TDesignerHost::OpenForm() {
  if (!ConfirmDiscard()) return;
  auto& dialog = PartOf<TOpenDialog>(*FWindow, "OpenDialog");
  dialog.SetFileName("");
  if (!dialog.Execute()) return;
  // Started by a button, so errors are shown here; OpenFile itself lets them through to other
  // callers.
  try {
    OpenFile(dialog.FileName());
  } catch (const std::exception& error) {
    ShowErrorMessage(error);
  }
}

void TDesignerHost::OpenFile(const std::string& fileName) {
  FInspector->CancelEdit();
  FDesigner.Open(fileName);
  // Set after Open has returned, so a file that cannot be read leaves the old name in place.
  FFileName = fileName;
}

bool TDesignerHost::SaveForm() {
  if (FDesigner.Form() == nullptr) return false;
  auto& dialog = PartOf<TSaveDialog>(*FWindow, "SaveDialog");
  dialog.SetFileName(FFileName.empty() ? FDesigner.Form()->Name() : FFileName);
  if (!dialog.Execute()) return false;
  try {
    // The chosen name decides between the text and the other form format.
    FDesigner.Save(dialog.FileName(), TFormDesigner::IsTextFormName(dialog.FileName()));
  } catch (const std::exception& error) {
    ShowErrorMessage(error);
    return false;
  }
  // A failed save has returned above, so the proposed name still belongs to the last file read or
  // written.
  FFileName = dialog.FileName();
  return true;
}

TImage TDesignerHost::Render() const { return RenderControl(*FWindow); }

int TDesignerHost::HandleAt(TPoint screen) const {
  if (FHandles->Target() == nullptr || !FHandles->Visible()) return -1;
  TPoint at = FHandles->ScreenToClient(screen);
  // The index returned selects the row of kHandleEdges; where handles overlap on a small control,
  // the lowest index wins.
  for (int i = 0; i < 8; ++i)
    if (FHandles->HandleRect(i).Contains(at)) return i;
  return -1;
}

void TDesignerHost::DesignMouseDown(TControl& control, TMouseButton button, TShiftState, TPoint screen) {
  // A press on the form leaves the value being edited in the inspector.
  FInspector->EndEdit();
  TComponent* target = FDesigner.ComponentFor(control);
  if (target == nullptr) return;
  if (button == mbLeft && !FPalette->Armed().empty()) {
    // Copied first, because Armed returns a reference that Arm empties. Disarming before the drop
    // means one choice gives one attempt, even if Drop throws.
    std::string armed = FPalette->Armed();
    FPalette->Arm("");
    Drop(armed, FDesigner.Form()->ScreenToClient(screen));
    return;
  }
  // The handles lie over the selection's edges and what is beside them: a
  // press on one sizes the selection, whatever is below.
  int handle = button == mbLeft ? HandleAt(screen) : -1;
  auto* moving = handle >= 0 ? FHandles->Target() : As<TControl>(target);
  // A press on a handle keeps the selection, although another component may lie under it.
  if (handle < 0) FDesigner.Select(target);
  // Other buttons select without starting a drag, and components that are not controls have
  // nothing to move.
  if (button != mbLeft || moving == nullptr || moving == FDesigner.Form()) return;
  FMoving = moving;
  FHandle = handle;
  FMoveFrom = screen;
  // Stored as edges, not as a size. Every move is computed from this start, so rounding to the
  // grid does not add up along the way.
  FMoveOrigin = {moving->Left(), moving->Top(), moving->Left() + moving->Width(), moving->Top() + moving->Height()};
  FMoved = false;
}

void TDesignerHost::DesignMouseMove(TControl&, TShiftState shift, TPoint screen) {
  if (!FMoving || !shift.Contains(ssLeft)) return;
  int dx = screen.x - FMoveFrom.x;
  int dy = screen.y - FMoveFrom.y;
  // A drag starts at 3 pixels on either axis. After that FMoved stays set, so the control can also
  // be brought back to its start.
  if (!FMoved && std::abs(dx) <= kMoveThreshold && std::abs(dy) <= kMoveThreshold) return;
  FMoved = true;
  if (FHandle >= 0) {
    Resize({dx, dy});
  } else {
    FMoving->SetBounds(TFormDesigner::SnapToGrid(FMoveOrigin.Left + dx), TFormDesigner::SnapToGrid(FMoveOrigin.Top + dy),
                       FMoving->Width(), FMoving->Height());
  }
  FHandles->Follow(FMoving);
}

void TDesignerHost::Resize(TPoint delta) {
  // The edges of the handle follow the pointer onto the grid; the others
  // stay, and no side gets shorter than kMinSize.
  const THandleEdges& edges = kHandleEdges[FHandle];
  // Because a handle moves at most one edge per axis, the opposite edge is still the original one.
  // Dragging the left edge of a control from 10 to 50 far to the right stops at 50 - kMinSize
  // instead of turning the control over.
  TRect r = FMoveOrigin;
  if (edges.Left) r.Left = std::min(NearestGridLine(FMoveOrigin.Left + delta.x), r.Right - kMinSize);
  if (edges.Right) r.Right = std::max(NearestGridLine(FMoveOrigin.Right + delta.x), r.Left + kMinSize);
  if (edges.Top) r.Top = std::min(NearestGridLine(FMoveOrigin.Top + delta.y), r.Bottom - kMinSize);
  if (edges.Bottom) r.Bottom = std::max(NearestGridLine(FMoveOrigin.Bottom + delta.y), r.Top + kMinSize);
  FMoving->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TDesignerHost::DesignMouseUp(TControl&, TMouseButton button, TShiftState, TPoint) {
  if (button != mbLeft) return;
  // Read before FMoving is cleared; clearing it ahead of Modified means code called from there
  // finds no drag under way. A whole drag reports one change, a plain click none.
  bool moved = FMoving && FMoved;
  FMoving = nullptr;
  if (moved) FDesigner.Modified();
}

}  // namespace tastora::designer
