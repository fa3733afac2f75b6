#pragma once
// The window of tastora edit-layout: the run-time layout editor panel with
// buttons for its operations. A click on a key opens the key properties
// dialog; a right click a menu with Delete and Properties.

#include <string>

#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/runtime/editor/LayoutEditor.h"

namespace tastora::tool {

class TLayoutEditorForm : public TForm {
  TASTORA_CLASS(TLayoutEditorForm, TForm)
 public:
  // fileName (may be empty) is the file that Save offers first; when it
  // exists, its layout is loaded.
  TLayoutEditorForm(TComponent* owner, const std::string& fileName);
  ~TLayoutEditorForm() override;

  TTastoraLayoutEditor& LayoutPanel() const { return *FLayoutPanel; }
  const std::string& FileName() const { return FFileName; }
  /// Whether the layout differs from what was last loaded or saved (an
  /// empty layout where nothing was).
  bool IsModified() const;
  /// Asks "Save changes to NAME?" when the layout is modified: Yes saves
  /// (through the save dialog), No drops the changes, Cancel keeps them
  /// and answers false.
  bool ConfirmDiscard();
  // The title: the file's name, with a mark while the layout is modified.
  void UpdateTitle();

  // The colours that Grid Colour goes through, in turn.
  static const TColor kGridColors[];
  static const int kGridColorCount;

  void NewKeyBtnClick(TObject* sender);
  void ClearAllBtnClick(TObject* sender);
  void UpBtnClick(TObject* sender);
  void DownBtnClick(TObject* sender);
  void LeftBtnClick(TObject* sender);
  void RightBtnClick(TObject* sender);
  void KeyFontBtnClick(TObject* sender);
  void DefaultFontBtnClick(TObject* sender);
  void GridColorBtnClick(TObject* sender);
  void LoadBtnClick(TObject* sender);
  void SaveBtnClick(TObject* sender);
  void LayoutPanelKeyClicked(TKey* key);
  void LayoutPanelKeyRightClicked(TKey* key);
  void DeleteMenuItemClick(TObject* sender);
  void PropertiesMenuItemClick(TObject* sender);

 protected:
  bool CloseQuery() override;

 private:
  bool SaveAs();
  void MarkSaved();

  TTastoraLayoutEditor* FLayoutPanel = nullptr;
  TPopupMenu* FKeyPopupMenu = nullptr;
  TOpenDialog* FOpenDialog = nullptr;
  TSaveDialog* FSaveDialog = nullptr;
  TFontDialog* FFontDialog = nullptr;
  std::string FFileName;
  std::string FTitle;        // the form description's caption
  std::string FNamedFile;    // the file that FShownName names
  std::string FShownName;
  std::string FSavedLayout;  // the layout's bytes as last loaded or saved
  // The key that the popup menu was opened for; nil once it is freed.
  TTracked<TKey> FMenuKey;
};

// Publishes the form's handlers, to which its form description binds;
// once, later calls do nothing. The form's constructor calls it.
void RegisterLayoutEditorFormClasses();

}  // namespace tastora::tool
