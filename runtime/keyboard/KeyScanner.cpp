#include "tastora/runtime/keyboard/KeyScanner.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "tastora/runtime/keyboard/Tastora.h"

namespace tastora {

std::vector<std::vector<TKey*>> ScanRows(const TKeyCollection& keys) {
  std::vector<TKey*> shown;
  for (TKey* key : keys)
    if (key->Visible() && key->Enabled()) shown.push_back(key);
  std::stable_sort(shown.begin(), shown.end(), [](const TKey* a, const TKey* b) {
    return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
  });
  std::vector<std::vector<TKey*>> rows;
  int64_t rowTop = 0, rowMiddle = 0;
  for (TKey* key : shown) {
    if (rows.empty() || key->Top() >= rowMiddle) {
      rows.emplace_back();
      rowTop = key->Top();
      rowMiddle = rowTop + std::max<int64_t>(1, key->Height() / 2);
    }
    rows.back().push_back(key);
  }
  for (auto& row : rows)
    std::stable_sort(row.begin(), row.end(), [](const TKey* a, const TKey* b) { return a->Left() < b->Left(); });
  return rows;
}

TKeyScanner::TKeyScanner(TTastora& keyboard)
    : FKeyboard(keyboard), FTimer([this] {
        if (FStage == ssPaused) Resume();
        else Step();
      }) {}

TKeyScanner::~TKeyScanner() {
  if (BarLit()) ShowScopeHighlight(nullptr, {});
}

bool TKeyScanner::Timed() const { return FKeyboard.ScanMode() == smRowColumn; }

TSwitchItems* TKeyScanner::BarItems() const {
  TWinControl* bar = FKeyboard.ScanBar();
  return bar != nullptr && bar->Showing() && bar->Enabled() ? bar->SwitchItems() : nullptr;
}

int TKeyScanner::RowLength(int row) const {
  if (row < FLead) {
    TSwitchItems* items = BarItems();
    return items != nullptr ? items->ScanItemCount() : 0;
  }
  return static_cast<int>(FRows[static_cast<size_t>(row - FLead)].size());
}

bool TKeyScanner::Highlights(const TKey* key) const {
  if (FStage == ssIdle || key == nullptr || FRow < FLead) return false;
  if (FRow - FLead >= static_cast<int>(FRows.size())) return FStage == ssRows && FLeft && key->Visible() && key->Enabled();
  const auto& row = FRows[static_cast<size_t>(FRow - FLead)];
  bool wholeRow = FStage == ssRows || FColumn >= static_cast<int>(row.size());
  if (!wholeRow) return row[static_cast<size_t>(FColumn)].Get() == key;
  return std::any_of(row.begin(), row.end(), [key](const TTracked<TKey>& k) { return k.Get() == key; });
}

std::vector<TKey*> TKeyScanner::LitKeys() const {
  std::vector<TKey*> lit;
  if (FStage == ssIdle || FRow < FLead) return lit;
  auto add = [&](const std::vector<TTracked<TKey>>& row) {
    for (const TTracked<TKey>& key : row)
      if (key && Highlights(key)) lit.push_back(key.Get());
  };
  if (FRow - FLead < static_cast<int>(FRows.size())) add(FRows[static_cast<size_t>(FRow - FLead)]);
  else
    for (const auto& row : FRows) add(row);
  std::sort(lit.begin(), lit.end());
  return lit;
}

void TKeyScanner::InvalidateLit() {
  for (TKey* key : LitKeys())
    if (key->Control != nullptr) key->Control->Invalidate();
}

void TKeyScanner::SetLit(TStage stage, int row, int column) {
  if (stage == FStage && row == FRow && column == FColumn) return;
  // Only the keys that go dark and those that light up are drawn again:
  // a key lit before and after (the first of a row picked) stays as it is.
  std::vector<TKey*> before = LitKeys();
  bool barBefore = BarLit();
  FStage = stage;
  FRow = row;
  FColumn = column;
  std::vector<TKey*> after = LitKeys();
  std::vector<TKey*> changed;
  std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(changed));
  for (TKey* key : changed)
    if (key->Control != nullptr) key->Control->Invalidate();
  if (barBefore || BarLit()) ShowBarHighlight();
  TNotifyEvent handler = FKeyboard.OnScanChange;
  handler(&FKeyboard);
}

void TKeyScanner::ShowBarHighlight() {
  TWinControl* bar = FKeyboard.ScanBar();
  if (bar == nullptr) return;
  // The bar is short: it is drawn again whole.
  bar->Invalidate();
  if (!BarLit()) {
    ShowScopeHighlight(nullptr, {});
    return;
  }
  TSwitchItems* items = BarItems();
  int item = BarItem();
  bool one = items != nullptr && item >= 0 && item < items->ScanItemCount();
  ShowScopeHighlight(bar, one ? items->ScanItemRect(item) : TRect{0, 0, bar->Width(), bar->Height()});
}

void TKeyScanner::Start() {
  // The old highlight goes dark on the keys or the bar it lit; the new one
  // starts afresh, as the rows may begin with the bar or without it now.
  InvalidateLit();
  if (BarLit()) {
    FStage = ssIdle;
    ShowBarHighlight();
  }
  FStage = ssIdle;
  FRows.clear();
  for (const auto& row : ScanRows(*FKeyboard.Keys())) FRows.emplace_back(row.begin(), row.end());
  // The bar's words are a row while there are any.
  FLead = BarItems() != nullptr && BarItems()->ScanItemCount() > 0 ? 1 : 0;
  if (FRows.empty() && FLead == 0) {
    Stop();
    return;
  }
  FRounds = 0;
  SetLit(ssRows, 0, 0);
  FTimer.Wait(Timed() ? FKeyboard.ScanInterval() : 0);
}

void TKeyScanner::Stop() {
  SetLit(ssIdle, 0, 0);
  FTimer.Stop();
  FRows.clear();
  FLead = 0;
  // The window's scanning goes on where it entered the keyboard.
  if (std::function<void()> left = std::exchange(FLeft, nullptr)) left();
}

void TKeyScanner::EnterScan(std::function<void()> left) {
  if (FKeyboard.ScanMode() == smNone) {
    left();
    return;
  }
  FLeft = std::move(left);
  Start();
}

void TKeyScanner::LeaveScan() {
  FLeft = nullptr;
  Stop();
}

void TKeyScanner::ScanSwitch(TScanSwitch which) { Switch(FKeyboard.ScanMode() == smStep ? which : swSelect); }

void TKeyScanner::KeysChanged() {
  // A pause after a choice ends on the new keys' first row anyway.
  if (FStage == ssIdle || FStage == ssPaused) return;
  Start();
}

void TKeyScanner::Step() {
  int rows = RowStops();
  if (FStage == ssRows) {
    int next = FRow + 1;
    if (next == rows) {
      next = 0;
      if (Timed() && ++FRounds >= FKeyboard.ScanCycles()) {
        Stop();
        return;
      }
    }
    SetLit(ssRows, next, 0);
  } else if (FStage == ssKeys) {
    // A row's keys, then the row itself once more: the way back out.
    int length = RowLength(FRow);
    int next = FColumn + 1;
    if (next > length) {
      next = 0;
      if (Timed() && ++FRounds >= FKeyboard.ScanCycles()) {
        FRounds = 0;
        SetLit(ssRows, FRow, 0);
        return;
      }
    }
    SetLit(ssKeys, FRow, next);
  }
}

void TKeyScanner::Select() {
  if (FStage == ssRows && FRow - FLead >= static_cast<int>(FRows.size())) {
    Stop();
    return;
  }
  if (FStage == ssRows) {
    FRounds = 0;
    SetLit(ssKeys, FRow, 0);
    FTimer.Wait(Timed() ? FKeyboard.ScanInterval() : 0);
    return;
  }
  if (FColumn >= RowLength(FRow)) {
    FRounds = 0;
    SetLit(ssRows, FRow, 0);
    FTimer.Wait(Timed() ? FKeyboard.ScanInterval() : 0);
    return;
  }
  // The chosen key stays lit through the pause, so the user sees what was
  // typed; switches meanwhile do nothing.
  FStage = ssPaused;
  FTimer.Stop();
  TTracked<TTastora> self(&FKeyboard);
  if (FRow < FLead) {
    if (TSwitchItems* items = BarItems()) items->ScanPickItem(FColumn);
  } else if (TTracked<TKey> key = FRows[static_cast<size_t>(FRow - FLead)][static_cast<size_t>(FColumn)];
             key && key->Control != nullptr) {
    TTracked<TKeyControl> control(key->Control);
    FKeyboard.KeyClick(control.Get());
  }
  if (!self || FStage != ssPaused) return;
  uint32_t pause = Timed() ? FKeyboard.ScanPause() : 0;
  if (pause == 0) Resume();
  else FTimer.Wait(pause);
}

void TKeyScanner::Resume() {
  // After a choice the scanning starts again at the first row of the keys
  // shown now.
  Start();
}

void TKeyScanner::Switch(TScanSwitch which) {
  if (FKeyboard.ScanMode() == smNone) return;
  switch (FStage) {
    case ssIdle: Start(); return;
    case ssPaused: return;
    default: break;
  }
  if (which == swMove && FKeyboard.ScanMode() == smStep) {
    Step();
    return;
  }
  Select();
}

}  // namespace tastora
