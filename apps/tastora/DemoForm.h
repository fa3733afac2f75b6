#pragma once
// The window of tastora demo: a memo, a combo box of the shipped layouts,
// the word suggestions and the keyboard that types into the memo. Choosing a
// layout loads it and the suggestions of its language; the keyboard fills
// the window below the memo and rescales with it.

#include <string>
#include <vector>

#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/runtime/keyboard/Tastora.h"
#include "tastora/runtime/suggest/TastoraSuggestions.h"

namespace tastora::tool {

// A layout that the demo offers: the name shown, its file (empty for the
// built-in sample, which types English) and its short name.
struct TDemoLayout {
  std::string Name;
  std::string File;
  std::string Id;
};

// The layouts of a folder of *.kly files (under the UTF-8 code page those of
// its utf-8 sub-folder first), by the names people read, and the built-in
// sample last.
std::vector<TDemoLayout> ShippedLayouts(const std::string& folder);

class TDemoForm : public TForm {
  TASTORA_CLASS(TDemoForm, TForm)
 public:
  TDemoForm(TComponent* owner, std::vector<TDemoLayout> layouts);
  ~TDemoForm() override;

  TMemo& Memo() const { return *FMemo; }
  TTastora& Keyboard() const { return *FKeyboard; }
  TTastoraSuggestions& Suggestions() const { return *FSuggestions; }
  TComboBox& LayoutComboBox() const { return *FLayoutComboBox; }
  // Loads the layout at that index of the list and shows it in the box.
  void ChooseLayout(int index);

  void LayoutComboBoxChange(TObject* sender);

  // Raised after the keyboard was fitted to a new size or got a new layout.
  TNotifyEvent OnKeysPlaced;

 private:
  void KeyboardResize(TObject* sender);

  std::vector<TDemoLayout> FLayouts;
  TMemo* FMemo = nullptr;
  TTastora* FKeyboard = nullptr;
  TTastoraSuggestions* FSuggestions = nullptr;
  TComboBox* FLayoutComboBox = nullptr;
};

// Publishes the demo form's handlers, to which its form description binds;
// once, later calls do nothing. The form's constructor calls it.
void RegisterDemoFormClasses();

}  // namespace tastora::tool
