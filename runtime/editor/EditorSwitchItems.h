#pragma once
// The layout editor's keys for a switch user: the scanning of the editor's
// window lights them one at a time, in the order the keyboard scans them
// (rows top to bottom, each left to right), and a switch makes the lit key
// the current one and acts on it as Enter does (the editor's window opens
// its properties).

#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/SwitchScanner.h"

TASTORA_API_BEGIN

namespace tastora {

class TKey;
class TTastoraLayoutEditor;

/// The keys of one layout editor as the items of its form's scanning.
class TEditorSwitchItems : public TSwitchItems {
 public:
  /// The items of editor's keys, in the order scanning lights them.
  explicit TEditorSwitchItems(TTastoraLayoutEditor& editor) : FEditor(editor) {}
  /// How many keys the editor shows: one item each.
  int ScanItemCount() const override;
  TRect ScanItemRect(int index) override;
  void ScanPickItem(int index) override;

 private:
  TKey* KeyAt(int index) const;

  TTastoraLayoutEditor& FEditor;
};

}  // namespace tastora

TASTORA_API_END
