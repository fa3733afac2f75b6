#include "tastora/platform/forms/SwitchScanner.h"

#include <algorithm>

#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/CustomEdit.h"
#include "tastora/platform/controls/ListBox.h"
#include "tastora/platform/controls/RadioGroup.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/input/Mouse.h"

namespace tastora {

namespace {

TScanSettings gSettings;
/// The scanner whose highlight the pictures show: the one that lit last.
TFormScanner* gShown = nullptr;
/// What a scope's scanning lights outside its own picture.
TTracked<TControl> gScopeLit;
TRect gScopeRect;

template <class T>
T* As(TControl* control) {
  return Is<T>(control) ? static_cast<T*>(control) : nullptr;
}

/// The items a switch user picks among inside a control; 0 for a control
/// picked as a whole.
int ItemsOf(TWinControl* control) {
  if (control == nullptr || !control->Enabled()) return 0;
  if (auto* list = As<TListBox>(control)) return list->Items().Count();
  if (auto* group = As<TRadioGroup>(control)) return group->Items().Count();
  if (auto* combo = As<TComboBox>(control)) return combo->Items().Count();
  if (TSwitchItems* items = control->SwitchItems()) return items->ScanItemCount();
  return 0;
}

TSwitchScope* ScopeOf(TWinControl* control) { return control != nullptr ? control->SwitchScope() : nullptr; }

/// A point of a control's own picture (its bounds, not its client area) on
/// the screen.
TPoint BoundsToScreen(const TControl& control, TPoint p) {
  TPoint origin = control.ClientOrigin();
  TRect client = control.ClientRect();
  return {origin.x - client.Left + p.x, origin.y - client.Top + p.y};
}

/// A tap at the centre of a rectangle of control, through the dispatch, as
/// a finger gives it.
void TapAt(const TControl& control, const TRect& rect) {
  TPoint at = BoundsToScreen(control, {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
  Press(at);
  Release(at);
}

bool InsideScope(const TWinControl* control) {
  for (TWinControl* p = control->Parent(); p != nullptr; p = p->Parent())
    if (p->SwitchScope() != nullptr) return true;
  return false;
}

}  // namespace

const TScanSettings& ScanSettings() { return gSettings; }

void SetScanSettings(const TScanSettings& settings) {
  gSettings = settings;
  if (gSettings.Interval == 0) gSettings.Interval = 1;
  if (gSettings.Cycles == 0) gSettings.Cycles = 1;
}

TFormScanner::TFormScanner(TCustomForm& form)
    : FForm(form), FTimer([this] {
        if (FStage == ssPaused) Restart();
        else Step();
      }) {}

TFormScanner::~TFormScanner() {
  // The form is being freed: its controls are told nothing more, their
  // handlers may reach what is gone already.
  if (gShown == this) gShown = nullptr;
}

bool TFormScanner::Timed() const { return gSettings.Mode == smRowColumn; }

TWinControl* TFormScanner::Current() const {
  if (FStage == ssIdle || FIndex >= static_cast<int>(FStops.size())) return nullptr;
  return FStops[static_cast<size_t>(FIndex)].Get();
}

TWinControl* TFormScanner::Inside() const { return FStage == ssInside ? FInside.Get() : nullptr; }

int TFormScanner::ItemCount() const { return ItemsOf(Current()); }

bool TFormScanner::InBlocks(TWinControl* control) const {
  // The platform's lists, whose items stand one under another: a block of
  // them is lit as one.
  return (Is<TListBox>(control) || Is<TComboBox>(control)) && ItemsOf(control) > 2 * kScanBlock;
}

int TFormScanner::BlockCount() const { return (ItemCount() + kScanBlock - 1) / kScanBlock; }

int TFormScanner::ItemsEnd() const {
  int count = ItemCount();
  return FBlock < 0 ? count : std::min(count, (FBlock + 1) * kScanBlock);
}

int TFormScanner::LitBlock() const {
  if (FStage == ssBlocks) return FItem < BlockCount() ? FItem : -1;
  return FStage == ssItems && FBlock >= 0 && FItem >= ItemsEnd() ? FBlock : -1;
}

TControl* TFormScanner::Lit() const {
  TWinControl* control = Current();
  if (FStage == ssItems || FStage == ssBlocks)
    if (auto* combo = As<TComboBox>(control); combo != nullptr && combo->ListBox() != nullptr) return combo->ListBox();
  return control;
}

TRect TFormScanner::ItemsRect(int first, int end) const {
  TWinControl* control = Current();
  if (auto* list = As<TListBox>(control)) {
    TRect top = list->ItemRect(first), bottom = list->ItemRect(end - 1);
    return {top.Left, top.Top, bottom.Right, bottom.Bottom};
  }
  if (auto* group = As<TRadioGroup>(control)) return group->ItemRect(first);
  if (auto* combo = As<TComboBox>(control); combo != nullptr && combo->ListBox() != nullptr) {
    TComboListBox& open = *combo->ListBox();
    TRect rows = open.RowsRect();
    int h = std::max(1, combo->ItemHeight());
    int top = rows.Top + (first - open.TopIndex()) * h;
    return {rows.Left, top, rows.Right, top + (end - first) * h};
  }
  if (TSwitchItems* items = control->SwitchItems()) return items->ScanItemRect(first);
  return {};
}

TRect TFormScanner::LitRect() const {
  TControl* lit = Lit();
  if (lit == nullptr) return {};
  if (int item = LitItem(); item >= 0) return ItemsRect(item, item + 1);
  if (int block = LitBlock(); block >= 0) {
    // A block taller than the rows shown is lit as far as it shows.
    TRect r = ItemsRect(block * kScanBlock, std::min(ItemCount(), (block + 1) * kScanBlock));
    return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, lit->Width()), std::min(r.Bottom, lit->Height())};
  }
  return {0, 0, lit->Width(), lit->Height()};
}

void TFormScanner::InvalidateLit() {
  if (TControl* lit = Lit()) lit->Invalidate();
}

void TFormScanner::SetLit(TStage stage, int index, int item) {
  if (stage == FStage && index == FIndex && item == FItem) return;
  InvalidateLit();
  FStage = stage;
  FIndex = index;
  FItem = item;
  BringIntoSight();
  InvalidateLit();
  if (FStage != ssIdle) gShown = this;
  TNotifyEvent handler = OnScanChange;
  handler(nullptr);
}

void TFormScanner::BringIntoSight() {
  // The lit item, or the lit block from its last item to its first.
  int first = LitItem(), last = first;
  if (int block = LitBlock(); block >= 0) {
    first = block * kScanBlock;
    last = std::min(ItemCount(), first + kScanBlock) - 1;
  }
  if (first < 0) return;
  TWinControl* control = Current();
  for (int item : {last, first}) {
    if (auto* list = As<TListBox>(control)) {
      if (item < list->TopIndex()) list->SetTopIndex(item);
      else if (item >= list->TopIndex() + list->VisibleRows()) list->SetTopIndex(item - list->VisibleRows() + 1);
    } else if (auto* combo = As<TComboBox>(control); combo != nullptr && combo->ListBox() != nullptr) {
      combo->ListBox()->ShowItem(item);
    }
  }
}

void TFormScanner::CollectStops() {
  FStops.clear();
  for (TWinControl* control : FForm.TabOrderList()) {
    if (!control->CanFocus() || InsideScope(control)) continue;
    if (control->TabStop() || ScopeOf(control) != nullptr) FStops.emplace_back(control);
  }
}

void TFormScanner::Start() {
  CollectStops();
  if (FStops.empty()) {
    Stop();
    return;
  }
  FRounds = 0;
  auto home = std::find_if(FStops.begin(), FStops.end(), [this](const auto& s) { return FHome && s.Get() == FHome.Get(); });
  if (home != FStops.end()) {
    SetLit(ssControls, static_cast<int>(home - FStops.begin()), 0);
    Enter(FHome.Get());
    return;
  }
  SetLit(ssControls, 0, 0);
  FTimer.Wait(Timed() ? gSettings.Interval : 0);
}

void TFormScanner::Stop() {
  TWinControl* inside = FStage == ssInside ? FInside.Get() : nullptr;
  FInside = nullptr;
  if (TSwitchScope* scope = ScopeOf(inside)) scope->LeaveScan();
  if (auto* combo = As<TComboBox>(Current()); combo != nullptr && (FStage == ssItems || FStage == ssBlocks))
    combo->SetDroppedDown(false);
  FBlock = -1;
  SetLit(ssIdle, 0, 0);
  FTimer.Stop();
  FStops.clear();
}

void TFormScanner::Step() {
  if (FStage == ssControls) {
    int count = static_cast<int>(FStops.size());
    int next = FIndex;
    // A control that went away or can no longer be reached is passed by.
    for (int tries = 0; tries < count; ++tries) {
      if (++next >= count) {
        next = 0;
        if (Timed() && ++FRounds >= gSettings.Cycles) {
          Stop();
          return;
        }
      }
      const TTracked<TWinControl>& stop = FStops[static_cast<size_t>(next)];
      if (stop && stop->CanFocus()) break;
    }
    SetLit(ssControls, next, 0);
  } else if (FStage == ssBlocks) {
    // The blocks, then the control itself once more: the way back out.
    int next = FItem + 1;
    if (next > BlockCount()) {
      next = 0;
      if (Timed() && ++FRounds >= gSettings.Cycles) {
        BackToControls();
        return;
      }
    }
    SetLit(ssBlocks, FIndex, next);
  } else if (FStage == ssItems) {
    // The items, then the control (or the block) itself once more: the way
    // back out.
    int next = FItem + 1;
    if (next > ItemsEnd()) {
      next = ItemsBegin();
      if (Timed() && ++FRounds >= gSettings.Cycles) {
        if (FBlock >= 0) BackToBlocks();
        else BackToControls();
        return;
      }
    }
    SetLit(ssItems, FIndex, next);
  }
}

void TFormScanner::BackToControls() {
  if (auto* combo = As<TComboBox>(Current()); combo != nullptr && (FStage == ssItems || FStage == ssBlocks))
    combo->SetDroppedDown(false);
  FRounds = 0;
  FBlock = -1;
  SetLit(ssControls, FIndex, 0);
  FTimer.Wait(Timed() ? gSettings.Interval : 0);
}

void TFormScanner::BackToBlocks() {
  int block = FBlock;
  FBlock = -1;
  FRounds = 0;
  SetLit(ssBlocks, FIndex, block);
  FTimer.Wait(Timed() ? gSettings.Interval : 0);
}

void TFormScanner::PickBlock() {
  if (FItem >= BlockCount()) {
    BackToControls();
    return;
  }
  int block = FItem;
  FRounds = 0;
  // The block's items are lit from its first.
  FBlock = block;
  SetLit(ssItems, FIndex, block * kScanBlock);
  FTimer.Wait(Timed() ? gSettings.Interval : 0);
}

void TFormScanner::Enter(TWinControl* control) {
  FInside = control;
  SetLit(ssInside, FIndex, 0);
  FTimer.Stop();
  TSwitchScope* scope = ScopeOf(control);
  if (scope == nullptr) return;  // an edit box: it keeps the focus until the next switch
  TTracked<TWinControl> entered(control);
  std::weak_ptr<int> alive = FAlive;
  scope->EnterScan([this, entered, alive] {
    if (alive.expired() || FStage != ssInside || FInside.Get() != entered.Get()) return;
    FInside = nullptr;
    BackToControls();
  });
}

void TFormScanner::PickControl(TWinControl* control) {
  if (ScopeOf(control) != nullptr) {
    Enter(control);
    return;
  }
  if (Is<TCustomEdit>(control)) {
    control->SetFocus();
    Enter(control);
    return;
  }
  if (ItemsOf(control) > 0) {
    if (auto* combo = As<TComboBox>(control)) {
      combo->SetFocus();
      combo->SetDroppedDown(true);
    }
    FRounds = 0;
    FBlock = -1;
    SetLit(InBlocks(control) ? ssBlocks : ssItems, FIndex, 0);
    FTimer.Wait(Timed() ? gSettings.Interval : 0);
    return;
  }
  // Buttons, check boxes and the like: a tap. What it does may close the
  // form or free the scanner's own form.
  FStage = ssPaused;
  FTimer.Stop();
  TTracked<TCustomForm> form(&FForm);
  TapAt(*control, {0, 0, control->Width(), control->Height()});
  if (!form || FStage != ssPaused) return;
  GoOnAfterPick();
}

void TFormScanner::PickItem() {
  TWinControl* control = Current();
  if (FItem >= ItemsEnd()) {
    if (FBlock >= 0) BackToBlocks();
    else BackToControls();
    return;
  }
  FBlock = -1;
  TControl* lit = Lit();
  TRect rect = LitRect();
  FStage = ssPaused;
  FTimer.Stop();
  TTracked<TCustomForm> form(&FForm);
  // The platform's lists take a tap on the item; a control's own items
  // are picked as it says.
  if (TSwitchItems* items = control->SwitchItems()) items->ScanPickItem(FItem);
  else TapAt(*lit, rect);
  if (!form || FStage != ssPaused) return;
  // A drop-down closes by the tap; the scanning goes on at the control.
  if (auto* combo = As<TComboBox>(control)) combo->SetDroppedDown(false);
  GoOnAfterPick();
}

void TFormScanner::GoOnAfterPick() {
  // A pick that closed the form ends its scanning.
  if (!FForm.Showing() || FForm.ModalResult() != mrNone) {
    Stop();
    return;
  }
  uint32_t pause = Timed() ? gSettings.Pause : 0;
  if (pause == 0) Restart();
  else FTimer.Wait(pause);
}

void TFormScanner::Restart() {
  // After a choice the scanning goes on at the control picked, among the
  // controls there are now (the choice may have shown or hidden some).
  TTracked<TWinControl> picked(Current());
  CollectStops();
  auto it = std::find_if(FStops.begin(), FStops.end(), [&](const auto& s) { return s.Get() == picked.Get(); });
  FRounds = 0;
  if (FStops.empty()) {
    Stop();
    return;
  }
  SetLit(ssControls, it == FStops.end() ? 0 : static_cast<int>(it - FStops.begin()), 0);
  FTimer.Wait(Timed() ? gSettings.Interval : 0);
}

void TFormScanner::Select() {
  TWinControl* control = Current();
  if (control == nullptr || !control->CanFocus()) {
    Restart();
    return;
  }
  if (FStage == ssItems) PickItem();
  else if (FStage == ssBlocks) PickBlock();
  else PickControl(control);
}

void TFormScanner::Switch(TScanSwitch which) {
  if (gSettings.Mode == smNone) return;
  switch (FStage) {
    case ssIdle: Start(); return;
    case ssPaused: return;
    case ssInside:
      if (TSwitchScope* scope = ScopeOf(FInside.Get())) {
        scope->ScanSwitch(which);
        return;
      }
      // A held edit box lets go: the scanning goes on after it.
      FInside = nullptr;
      FRounds = 0;
      SetLit(ssControls, FIndex, 0);
      Step();
      FTimer.Wait(Timed() ? gSettings.Interval : 0);
      return;
    default: break;
  }
  if (which == swMove && gSettings.Mode == smStep) {
    Step();
    return;
  }
  Select();
}

void ShowScopeHighlight(TControl* control, const TRect& rect) {
  gScopeLit = control;
  gScopeRect = rect;
}

namespace {

/// Where rect of lit's own picture stands in a picture of root; false when
/// lit is neither root nor inside it.
bool PlaceIn(const TControl& root, const TControl& lit, const TRect& r, TRect& rect) {
  const TControl* c = &lit;
  while (c != nullptr && c != &root) c = c->Parent();
  if (c == nullptr) return false;
  TPoint at = BoundsToScreen(lit, {r.Left, r.Top});
  TPoint origin = BoundsToScreen(root, {0, 0});
  rect = {at.x - origin.x, at.y - origin.y, at.x - origin.x + r.Width(), at.y - origin.y + r.Height()};
  return true;
}

}  // namespace

bool ScanHighlightIn(const TControl& root, TRect& rect) {
  if (gScopeLit && PlaceIn(root, *gScopeLit, gScopeRect, rect)) return true;
  // A keyboard scanning its own keys draws its own highlight.
  if (gShown == nullptr || !gShown->Scanning() || ScopeOf(gShown->Inside()) != nullptr) return false;
  const TControl* lit = gShown->Lit();
  return lit != nullptr && PlaceIn(root, *lit, gShown->LitRect(), rect);
}

}  // namespace tastora
