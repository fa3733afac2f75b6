/*
 * Presents the layout editor's keys as one flat list of items for switch scanning. The rows are
 * worked out anew on each call, so an index holds only as long as the editor's keys stay as they
 * are.
 */
#include "tastora/runtime/editor/EditorSwitchItems.h"

#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/keyboard/KeyScanner.h"

namespace tastora {

// Takes whole rows off index until it falls inside one: with rows of 3 and 4 keys, index 4 becomes
// 1 in the second row. Past the last key the result is null.
TKey* TEditorSwitchItems::KeyAt(int index) const {
  for (const auto& row : ScanRows(FEditor.Keys())) {
    if (index < static_cast<int>(row.size())) return row[static_cast<size_t>(index)];
    index -= static_cast<int>(row.size());
  }
  return nullptr;
}

int TEditorSwitchItems::ScanItemCount() const {
  int count = 0;
  for (const auto& row : ScanRows(FEditor.Keys())) count += static_cast<int>(row.size());
  return count;
}

TRect TEditorSwitchItems::ScanItemRect(int index) {
  TKey* key = KeyAt(index);
  if (key == nullptr || key->Control == nullptr) return {};
  TRect r = key->Control->BoundsRect();
  TRect client = FEditor.ClientRect();
  return {r.Left + client.Left, r.Top + client.Top, r.Right + client.Left, r.Bottom + client.Top};
}

void TEditorSwitchItems::ScanPickItem(int index) {
  TKey* key = KeyAt(index);
  if (key == nullptr) return;
  FEditor.SetCurrentKey(key);
  if (FEditor.CanFocus()) FEditor.SetFocus();
  FEditor.Perform(WM_KEYDOWN, VK_RETURN, 0);
}

}  // namespace tastora
