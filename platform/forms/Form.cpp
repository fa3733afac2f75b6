/*
 * Runs a top-level window: its frame geometry, showing and closing, modal loop, keyboard focus and
 * key routing. Show sizes and places the form, raises OnShow and then settles the focus; ShowModal
 * wraps that in a loop which ends once CloseModal accepts a result. Close and Release act
 * differently while FModal is set, since they then only leave a mark for ShowModal to act on. Keys
 * enter through KeyDown and KeyPress and reach the form's handlers, the dialog keys or
 * FActiveControl, whose changes go through SetActiveControl with its exit and enter events. Forms
 * released outside a modal run wait in one shared list until ProcessReleasedForms deletes them.
 */
#include "tastora/platform/forms/Form.h"

#include <algorithm>

#include "tastora/platform/controls/Button.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/controls/TouchLayout.h"
#include "tastora/platform/controls/CustomEdit.h"
#include "tastora/platform/controls/Label.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/core/SysUtils.h"
#include "tastora/platform/forms/ErrorMessage.h"
#include "tastora/platform/forms/SwitchScanner.h"
#include "tastora/platform/forms/UserInterface.h"
#include "tastora/platform/input/EventErrors.h"
#include "tastora/platform/input/Screen.h"

namespace tastora {

namespace {
// Holds the one screen size that the whole program shares, 1280 x 1024 until SetScreenSize
// replaces it.
TPoint& ScreenSizeValue() {
  static TPoint size{1280, 1024};
  return size;
}

// Forms whose Release waits for the code that runs on them to return.
std::vector<TCustomForm*>& Released() {
  static std::vector<TCustomForm*> forms;
  return forms;
}

// Children in tab order: by TabOrder, those without one after the others,
// each group in child order.
std::vector<TWinControl*> TabSortedChildren(const TWinControl& parent) {
  std::vector<TWinControl*> children;
  for (int i = 0; i < parent.ControlCount(); ++i)
    if (auto* w = Is<TWinControl>(parent.Controls(i)) ? static_cast<TWinControl*>(parent.Controls(i)) : nullptr)
      children.push_back(w);
  // TabOrders 2, -1, 0 come out as 0, 2, -1, because a negative order ranks as INT32_MAX. The sort
  // has to be stable, or controls of equal rank would lose their child order.
  std::stable_sort(children.begin(), children.end(), [](TWinControl* a, TWinControl* b) {
    auto rank = [](TWinControl* c) { return c->TabOrder() < 0 ? INT32_MAX : c->TabOrder(); };
    return rank(a) < rank(b);
  });
  return children;
}

// The accelerator of a caption ("&Font" has F), upper case; 0 for none.
char AccelOf(const std::string& caption) {
  int index = -1;
  std::string shown = StripAccelChars(caption, &index);
  if (index < 0) return 0;
  return UpperCase(shown.substr(static_cast<size_t>(index), 1))[0];
}

// The first showing, enabled control under parent whose caption has the
// accelerator, depth first in child order.
TControl* FindAccel(const TWinControl& parent, char accel) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* c = parent.Controls(i);
    // Skipping here also skips everything inside the control, so an accelerator within a hidden or
    // disabled panel is not found.
    if (!c->Visible() || !c->Enabled()) continue;
    bool captioned = Is<TButton>(c) || (Is<TLabel>(c) && static_cast<TLabel*>(c)->ShowAccelChar());
    if (captioned && AccelOf(c->Caption()) == accel) return c;
    if (Is<TWinControl>(c))
      if (TControl* inner = FindAccel(*static_cast<TWinControl*>(c), accel)) return inner;
  }
  return nullptr;
}

// Adds each child before its own children. Hidden and disabled controls are listed too; callers
// test CanFocus themselves.
void CollectTabOrder(const TWinControl& parent, std::vector<TWinControl*>& out) {
  for (TWinControl* c : TabSortedChildren(parent)) {
    out.push_back(c);
    CollectTabOrder(*c, out);
  }
}
}  // namespace

TPoint ScreenSize() { return ScreenSizeValue(); }
void SetScreenSize(TPoint size) { ScreenSizeValue() = size; }

TCustomForm* GetParentForm(const TControl* control) {
  const TControl* c = control;
  while (c != nullptr && c->Parent() != nullptr) c = c->Parent();
  // The climb ends at the topmost parent, so a control whose root is not a form gives nil, and a
  // form without a parent gives itself.
  return Is<TCustomForm>(c) ? const_cast<TCustomForm*>(static_cast<const TCustomForm*>(c)) : nullptr;
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  SetVisible(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() {
  // Does nothing when a derived destructor has already called it, as FDestroyRaised is set by
  // then.
  DoDestroy();
  auto& released = Released();
  // Without this a form deleted directly after Release would stay in the list and be deleted a
  // second time by ProcessReleasedForms.
  released.erase(std::remove(released.begin(), released.end(), this), released.end());
}

TFormMetrics TCustomForm::MetricsFor(TFormBorderStyle style) {
  // The values are frame, title bar and close box side, in that order.
  switch (style) {
    case bsNone:
      return {0, 0, 0};
    case bsSizeable:
      return {4, 22, 16};
    case bsToolWindow:
      return {3, 16, 12};
    case bsSizeToolWin:
      return {4, 16, 12};
    case bsSingle:
    case bsDialog:
    default:
      return {3, 22, 16};
  }
}

TRect TCustomForm::ClientRect() const {
  TFormMetrics m = Metrics();
  int top = m.Frame + m.TitleBar;
  // A new form of 320 x 240 with the sizeable frame (4, 22) gives 4, 26, 316, 236, a client area
  // of 312 x 210. The max calls keep a form smaller than its frame from having a negative client
  // size.
  return {m.Frame, top, std::max(m.Frame, Width() - m.Frame), std::max(top, Height() - m.Frame)};
}

void TCustomForm::SetClientWidth(int value) { SetWidth(value + 2 * Metrics().Frame); }

void TCustomForm::SetClientHeight(int value) {
  TFormMetrics m = Metrics();
  SetHeight(value + m.TitleBar + 2 * m.Frame);
}

TRect TCustomForm::TitleBarRect() const {
  TFormMetrics m = Metrics();
  return {m.Frame, m.Frame, Width() - m.Frame, m.Frame + m.TitleBar};
}

// A form with bsNone has no close box even with biSystemMenu set, because its title bar height is
// 0.
bool TCustomForm::HasCloseBox() const { return FBorderIcons.Contains(biSystemMenu) && Metrics().TitleBar > 0; }

TRect TCustomForm::CloseBoxRect() const {
  if (!HasCloseBox()) return {};
  TRect bar = TitleBarRect();
  int side = Metrics().CloseBox;
  // Centres the square in the bar's height. On a sizeable form 320 wide the bar runs from 4 to 26,
  // so a side of 16 gives top 7, and the box spans 298 to 314 across.
  int top = bar.Top + (bar.Height() - side) / 2;
  int right = bar.Right - 2;
  return {right - side, top, right, top + side};
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == FBorderStyle) return;
  // The client area keeps its size; the frame grows or shrinks around it.
  int cw = ClientWidth();
  int ch = ClientHeight();
  // The client size has to be read before this assignment, since Metrics() follows FBorderStyle. A
  // client area of 312 x 210 makes a sizeable form 320 x 240 and a bsDialog form 318 x 238.
  FBorderStyle = value;
  // The two icons do not come back when the style later changes to another one.
  if (value == bsDialog) FBorderIcons.Exclude(biMinimize).Exclude(biMaximize);
  TFormMetrics m = Metrics();
  SetBounds(Left(), Top(), cw + 2 * m.Frame, ch + m.TitleBar + 2 * m.Frame);
  Invalidate();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  FBorderIcons = value;
  Invalidate();
}

void TCustomForm::Show() {
  if (Visible()) return;
  // Fitting comes before placing, because centring uses the final width and height.
  FitForTouchMode();
  PlaceForShow();
  Screen().AddRoot(this);
  SetVisible(true);
  TNotifyEvent handler = OnShow;
  handler(this);
  // Runs after OnShow so that a control which the handler made active keeps the focus.
  FocusFirstOnShow();
}

void TCustomForm::Hide() {
  if (!Visible()) return;
  SetVisible(false);
  // A hidden form is not scanned; the next switch there starts afresh.
  if (FScanner) FScanner->Stop();
  TNotifyEvent handler = OnHide;
  handler(this);
}

void TCustomForm::FitForTouchMode() {
  if (!ControlMetrics().Touch || IsDesigning() || FTouchFitted) return;
  // Set before growing, so later shows do not enlarge the form again. A form first shown outside
  // touch mode stays unmarked and can still be fitted at a later Show.
  FTouchFitted = true;
  TPoint grow = FitForTouch(*this);
  if (grow.x > 0) SetClientWidth(ClientWidth() + grow.x);
  if (grow.y > 0) SetClientHeight(ClientHeight() + grow.y);
}

void TCustomForm::PlaceForShow() {
  if (FPosition != poScreenCenter && FPosition != poDesktopCenter) return;
  TPoint screen = ScreenSize();
  // A 320 x 240 form on a 1280 x 1024 screen lands at 480, 392. A form larger than the screen gets
  // negative coordinates, so it overhangs both sides equally.
  SetBounds((screen.x - Width()) / 2, (screen.y - Height()) / 2, Width(), Height());
}

void TCustomForm::FocusFirstOnShow() {
  if (FActiveControl != nullptr && FActiveControl->CanFocus()) return;
  // Drops a control that cannot take the focus, without raising its OnExit, so that SelectFirst
  // starts with no active control.
  FActiveControl = nullptr;
  SelectFirst();
}

TModalResult TCustomForm::ShowModal() {
  if (FModal || Visible()) throw EInvalidOperation("Cannot make a visible window modal");
  // Clears the answer of an earlier run. It happens before Show, so a result that OnShow sets is
  // kept.
  FModalResult = mrNone;
  // Set before Show so that Close or Release called from OnShow only leaves its mark, instead of
  // hiding the form under the loop.
  FModal = true;
  TCloseAction action = caHide;
  try {
    Show();
    Screen().BeginModal(this);
    // An error that leaves a handler while the form is shown is told to
    // the user, and the form stays open.
    TEventErrorScope errors([](const std::exception& error) { ShowErrorMessage(error); });
    for (;;) {
      bool userRemains = UserInterface().RunModal(*this);
      // A user who leaves without an answer has closed the window.
      if (FModalResult == mrNone) FModalResult = mrCancel;
      // A refusal has reset the result to mrNone, so the next round waits for a new answer. With
      // no user left that would repeat forever, hence the exception below.
      if (CloseModal()) break;
      if (!userRemains)
        throw EInvalidOperation("Form \"" + Name() + "\" refuses to close and no user is left to answer it");
    }
    // The flag comes either from a Release during the run or from an OnClose that answered caFree.
    action = FReleasePending ? caFree : caHide;
  } catch (...) {
    // Undoes the modal state before the error goes on to the caller; FModal is cleared before
    // Hide, as on the normal way out.
    Screen().EndModal(this);
    FModal = false;
    Hide();
    throw;
  }
  Screen().EndModal(this);
  FModal = false;
  Hide();
  // Read after OnHide, which may still change it, and before the deletion below, after which no
  // field may be touched.
  TModalResult result = FModalResult;
  if (action == caFree) {
    FReleasePending = false;
    auto& released = Released();
    released.erase(std::remove(released.begin(), released.end(), this), released.end());
    // Requires a form created with new; the caller's pointer is dead once ShowModal returns.
    delete this;
  }
  return result;
}

// Runs the closing of a modal form; false when the form refused to close.
bool TCustomForm::CloseModal() {
  // A refusal by CloseQuery becomes caNone, so OnClose is not raised at all in that case.
  TCloseAction action = CloseQuery() ? caHide : caNone;
  if (action != caNone) DoClose(action);
  if (action == caNone) {
    FModalResult = mrNone;
    return false;
  }
  // Only marks the form, as ShowModal still has to end the modal state and hide it. caMinimize
  // needs no mark and ends the run like caHide.
  if (action == caFree) FReleasePending = true;
  return true;
}

TPoint TCustomForm::ClientToBounds(int x, int y) const {
  TRect client = ClientRect();
  // With the sizeable frame the client origin 0, 0 becomes 4, 26. Points on the title bar have a
  // negative y in client coordinates: 300, -15 becomes 304, 11, which lies in the close box of a
  // form 320 wide.
  return {x + client.Left, y + client.Top};
}

void TCustomForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) FCloseBoxPressed = CloseBoxRect().Contains(ClientToBounds(x, y));
  TWinControl::MouseDown(button, shift, x, y);
}

void TCustomForm::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Both press and release must hit the box, so sliding off it before letting go cancels the
  // closing. Click reads the flag afterwards.
  if (button == mbLeft) FCloseBoxReleased = FCloseBoxPressed && CloseBoxRect().Contains(ClientToBounds(x, y));
  FCloseBoxPressed = false;
  TWinControl::MouseUp(button, shift, x, y);
}

void TCustomForm::Click() {
  // A click on the close box closes the form; the form's own OnClick is for
  // clicks on its client area.
  if (FCloseBoxReleased) {
    FCloseBoxReleased = false;
    Close();
    return;
  }
  TWinControl::Click();
}

void TCustomForm::Close() {
  if (FModal) {
    // Only sets the result. The questions to OnCloseQuery and OnClose follow in CloseModal, once
    // RunModal has returned.
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caHide || action == caMinimize) Hide();
  else if (action == caFree) Release();
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  TCloseQueryEvent handler = OnCloseQuery;
  handler(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
  TCloseEvent handler = OnClose;
  handler(this, action);
}

void TCustomForm::Release() {
  if (FModal) {
    FReleasePending = true;
    return;
  }
  Hide();
  auto& released = Released();
  // A second Release must not add the form again, or it would be deleted twice.
  if (std::find(released.begin(), released.end(), this) == released.end()) released.push_back(this);
}

void TCustomForm::ProcessReleasedForms() {
  auto& released = Released();
  // Looks at the list afresh each round, because a form's destructor may release other forms or
  // take deleted ones out of it. The form is popped before its deletion for the same reason.
  while (!released.empty()) {
    TCustomForm* form = released.back();
    released.pop_back();
    delete form;
  }
}

void TCustomForm::DoCreate() {
  TNotifyEvent handler = OnCreate;
  handler(this);
}

void TCustomForm::DoDestroy() {
  if (FDestroyRaised) return;
  // Set before the handler runs, so a nested call cannot raise OnDestroy again.
  FDestroyRaised = true;
  TNotifyEvent handler = OnDestroy;
  handler(this);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == FActiveControl) return;
  // Nil is allowed and clears the focus; the form itself is refused, as is a control outside it.
  if (control != nullptr && (control == this || !ContainsControl(control)))
    throw EInvalidOperation("Invalid property value");
  TTracked<TWinControl> old = FActiveControl;
  // A list left open closes when its box loses the focus.
  if (auto* combo = Is<TComboBox>(old) ? static_cast<TComboBox*>(old.Get()) : nullptr) combo->SetDroppedDown(false);
  // Changed before the events, so the exit and enter handlers already see the new control as
  // active.
  FActiveControl = control;
  // The handlers may free either control, or the form.
  TTracked<TCustomForm> self(this);
  TTracked<TWinControl> next(control);
  if (old) {
    old->FocusLeft();
    if (!self) return;
  }
  // Tested again because FocusLeft may have freed the control.
  if (old) {
    TNotifyEvent onExit = old->OnExit;
    onExit(old);
    if (!self) return;
  }
  // If OnExit moved the focus elsewhere, the nested call has already raised the enter events for
  // that control, and this one must not be entered.
  if (next && FActiveControl == control) {
    control->FocusEntered();
    if (!self || !next) return;
  }
  if (next && FActiveControl == control) {
    TNotifyEvent onEnter = control->OnEnter;
    onEnter(control);
    if (!self) return;
  }
  Invalidate();
}

bool TCustomForm::TakeFocusFor(TWinControl* control) {
  if (!control->CanFocus()) return false;
  SetActiveControl(control);
  return true;
}

std::vector<TWinControl*> TCustomForm::TabOrderList() const {
  std::vector<TWinControl*> list;
  CollectTabOrder(*this, list);
  return list;
}

void TCustomForm::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  std::vector<TWinControl*> list = TabOrderList();
  if (list.empty()) return;
  int n = static_cast<int>(list.size());
  auto it = std::find(list.begin(), list.end(), current);
  // When current is not in the list, the start lies just outside it: -1 makes the first step
  // forward reach index 0, and n makes the first step back reach n - 1.
  int start = it == list.end() ? (goForward ? -1 : n) : static_cast<int>(it - list.begin());
  for (int step = 1; step <= n; ++step) {
    // Adding n before the second remainder keeps the index from going negative: in a list of 4,
    // one step back from 0 gives -1, then 3.
    int i = ((start + (goForward ? step : -step)) % n + n) % n;
    TWinControl* c = list[static_cast<size_t>(i)];
    // Back at the start after a full round, so no other control qualified and the focus stays
    // where it is.
    if (c == current) break;
    if ((!checkTabStop || c->TabStop()) && c->CanFocus()) {
      SetActiveControl(c);
      // An edit box reached with the keyboard has its text selected, so that
      // typing replaces it.
      if (auto* edit = Is<TCustomEdit>(c) ? static_cast<TCustomEdit*>(c) : nullptr) edit->SelectAll();
      return;
    }
  }
}

void TCustomForm::SelectFirst() { SelectNext(nullptr, true, true); }

TButton* TCustomForm::DefaultButton() const {
  for (TWinControl* c : TabOrderList())
    if (auto* b = Is<TButton>(c) ? static_cast<TButton*>(c) : nullptr; b != nullptr && b->Default() && b->CanFocus())
      return b;
  return nullptr;
}

TButton* TCustomForm::CancelButton() const {
  for (TWinControl* c : TabOrderList())
    if (auto* b = Is<TButton>(c) ? static_cast<TButton*>(c) : nullptr; b != nullptr && b->Cancel() && b->CanFocus())
      return b;
  return nullptr;
}

bool TCustomForm::KeyDown(uint16_t key, TShiftState shift) {
  bool used = false;
  // The handling runs inside DeliverEvent, so its answer comes out through the captured variable.
  DeliverEvent([&] { used = HandleKeyDown(key, shift); });
  return used;
}

TFormScanner& TCustomForm::Scanner() {
  // Created at first use. Hide tests FScanner directly and so does not create a scanner just to
  // stop it.
  if (!FScanner) FScanner = std::make_unique<TFormScanner>(*this);
  return *FScanner;
}

bool TCustomForm::HandleKeyDown(uint16_t key, TShiftState shift) {
  // The switch keys belong to the scanning, wherever the focus is.
  if (const TScanSettings& scan = ScanSettings();
      scan.Mode != smNone && shift.Empty() && (key == scan.SelectKey || key == scan.MoveKey)) {
    // Only step scanning has a separate move key. When both keys are the same, or in another mode,
    // the press counts as a select.
    bool moves = scan.Mode == smStep && key == scan.MoveKey && key != scan.SelectKey;
    Scanner().Switch(moves ? swMove : swSelect);
    return true;
  }
  if (FKeyPreview) {
    TKeyDownEvent handler = OnKeyDown;
    // The key goes by reference, so a handler can replace it and the code below acts on the new
    // key; 0 ends the handling.
    handler(this, key, shift);
    if (key == 0) return true;
  }
  // An open drop-down list takes Enter and Escape to close itself.
  if (auto* combo = Is<TComboBox>(FActiveControl) ? static_cast<TComboBox*>(FActiveControl.Get()) : nullptr;
      combo != nullptr && combo->DroppedDown() && (key == VK_RETURN || key == VK_ESCAPE)) {
    combo->SetDroppedDown(false);
    return true;
  }
  if (shift.Contains(ssAlt) && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
    return PressAccelerator(static_cast<char>(key));
  switch (key) {
    case VK_TAB:
      SelectNext(FActiveControl, !shift.Contains(ssShift), true);
      return true;
    case VK_RETURN: {
      // A focused button answers Enter itself; otherwise the default one.
      TButton* button = Is<TButton>(FActiveControl) ? static_cast<TButton*>(FActiveControl.Get()) : DefaultButton();
      // Without a button to press, Enter goes on to the focused control as WM_KEYDOWN below.
      // Escape does the same without a cancel button.
      if (button == nullptr) break;
      button->Click();
      return true;
    }
    case VK_ESCAPE:
      if (TButton* button = CancelButton()) {
        button->Click();
        return true;
      }
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      // Arrows go from button to button, as in a row of them in any dialog.
      if (Is<TButton>(FActiveControl)) {
        // Right and Down go forward, Left and Up back, in tab order. The next stop need not be a
        // button.
        SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN, true);
        return true;
      }
      break;
    default:
      break;
  }
  if (FActiveControl == nullptr) return false;
  return FActiveControl->Perform(WM_KEYDOWN, key, 0, shift) != 0;
}

bool TCustomForm::PressAccelerator(char accel) {
  // Only the first match counts: if it is a label whose FocusControl cannot take the focus, the
  // answer is false and no later control is tried.
  TControl* target = FindAccel(*this, accel);
  if (auto* button = Is<TButton>(target) ? static_cast<TButton*>(target) : nullptr) {
    button->Click();
    return true;
  }
  // A label hands its accelerator to the control it names.
  if (auto* label = Is<TLabel>(target) ? static_cast<TLabel*>(target) : nullptr) {
    if (label->FocusControl() != nullptr && label->FocusControl()->CanFocus()) {
      label->FocusControl()->SetFocus();
      if (auto* edit = Is<TCustomEdit>(label->FocusControl()) ? static_cast<TCustomEdit*>(label->FocusControl()) : nullptr)
        edit->SelectAll();
      return true;
    }
  }
  return false;
}

void TCustomForm::KeyPress(char key, TShiftState shift) {
  DeliverEvent([&] { HandleKeyPress(key, shift); });
}

void TCustomForm::HandleKeyPress(char key, TShiftState shift) {
  if (FKeyPreview) {
    TKeyPressEvent handler = OnKeyPress;
    handler(this, key);
    if (key == 0) return;
  }
  // The cast keeps code-page bytes above 127 positive: 0xE9 arrives as 233, where a signed char
  // would give -23.
  if (FActiveControl != nullptr) FActiveControl->Perform(WM_CHAR, static_cast<unsigned char>(key), 0, shift);
}

}  // namespace tastora
