#pragma once
// TDesignerHost: the designer's window and what it works with: the
// packages it has loaded, the component palette they filled, the form
// being designed with the grab handles of its selection, and the object
// inspector on the selected component. The script commands and the live
// window both drive it through these operations; a press on the designed
// form reaches it as design input (a drag moves a control, a drag of one
// of its grab handles sizes it), the tool bar's buttons make, open and
// save the form through the file dialogs, Delete deletes the selected
// component, the arrow keys move it and Shift with them sizes it, and
// Ctrl+Z undoes the last change.

#include <memory>
#include <string>
#include <vector>

#include "apps/tastora-designer/ComponentPalette.h"
#include "apps/tastora-designer/FormDesigner.h"
#include "apps/tastora-designer/GrabHandles.h"
#include "apps/tastora-designer/PropertyGrid.h"
#include "tastora/platform/designtime/PackageManager.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/input/Mouse.h"
#include "tastora/platform/render/Image.h"

namespace tastora::designer {

class TDesignerHost : public TDesignInput {
 public:
  // Builds the window from its form description and puts it on the
  // screen; the designed form stands on its desk.
  TDesignerHost();
  ~TDesignerHost() override;
  TDesignerHost(const TDesignerHost&) = delete;
  TDesignerHost& operator=(const TDesignerHost&) = delete;

  // Packages are looked for in folder before the system's library path.
  void AddPackageFolder(const std::string& folder);
  // Loads a package (and those it requires) and shows what it put on the
  // palette, on the page of its own first class.
  const TPackage& LoadPackage(const std::string& nameOrFile);
  TPackageManager& Packages() { return FPackages; }

  TCustomForm& Window() const { return *FWindow; }
  TComponentPalette& Palette() const { return *FPalette; }
  TPropertyGrid& Inspector() const { return *FInspector; }
  TGrabHandles& Handles() const { return *FHandles; }
  TFormDesigner& Designer() { return FDesigner; }

  // Drops a component of a palette class onto the form at a client point;
  // raises EComponentError for a class that is not on the palette.
  TComponent* Drop(const std::string& className, TPoint at);
  // The editor of a property of the selected component: "Caption",
  // "Font.Size" for a sub-property. Raises EPropertyError naming what is
  // missing.
  std::unique_ptr<TPropertyEditor> FindEditor(const std::string& path);
  // Sets a property from text, through its editor.
  void SetProperty(const std::string& path, const std::string& value);
  // Opens the dialog of a property whose editor has one (paDialog).
  void EditProperty(const std::string& path);
  // Shows the selected component's properties and events again, and its
  // grab handles where it stands now.
  void RefreshInspector();

  // Deletes the selected component, as the Delete key does; the form is
  // selected then. The form itself is not deleted: false when nothing was.
  bool DeleteSelection();
  // The arrow keys (VK_LEFT...): moves the selected control to the next
  // grid point that way, or with ssShift moves its right or bottom edge
  // to the next grid point, keeping kMinSize; with ssCtrl by one pixel.
  // False when no control of the form is selected or the key is no arrow.
  static constexpr int kMinSize = 8;
  bool NudgeSelection(uint16_t key, TShiftState shift);
  // Ctrl+Z: the form as it was before its last change; false when there
  // is nothing to undo.
  bool Undo();

  // The tool bar. New and Open first offer to save a changed form (Yes,
  // No, Cancel); Open and Save ask for the file in the file dialogs. A
  // file that does not open leaves the form as it was, and a save that
  // fails leaves the old file; either tells the user why. Save writes a
  // .txt file as text and a .dfm file binary; it returns whether the form
  // was saved.
  void NewForm();
  void OpenForm();
  bool SaveForm();
  // The file the form was opened from or last saved to; empty for a new
  // form.
  const std::string& FileName() const { return FFileName; }
  // Opens a form file, as Open does once the file is chosen; raises the
  // error of a file that does not open.
  void OpenFile(const std::string& fileName);

  // The window with the designed form on its desk and the selection's
  // grab handles, as the live window shows it.
  TImage Render() const;

  void DesignMouseDown(TControl& control, TMouseButton button, TShiftState shift, TPoint screen) override;
  void DesignMouseMove(TControl& control, TShiftState shift, TPoint screen) override;
  void DesignMouseUp(TControl& control, TMouseButton button, TShiftState shift, TPoint screen) override;

 private:
  void RefreshPalette();
  void InspectorButton(TObject* sender, int row);
  void InspectorValueEdited(TObject* sender, int row, std::string text);
  void WindowKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void WindowCloseQuery(TObject* sender, bool& canClose);
  // Whether the form may go: unchanged, saved, or given up by the user.
  bool ConfirmDiscard();
  // The grab handle of the selection under a screen point, or -1.
  int HandleAt(TPoint screen) const;
  void Resize(TPoint delta);

  // The packages go last: the window and the form hold objects of their
  // classes.
  TPackageManager FPackages;
  std::unique_ptr<TCustomForm> FWindow;
  TComponentPalette* FPalette = nullptr;
  TPropertyGrid* FInspector = nullptr;
  TGrabHandles* FHandles = nullptr;
  TFormDesigner FDesigner;
  std::string FFileName;
  TDesignInput* FPreviousInput = nullptr;
  // A control being moved with the mouse, or sized by one of its handles
  // (FHandle, -1 for a move), and its bounds when the press came.
  TTracked<TControl> FMoving;
  int FHandle = -1;
  TPoint FMoveFrom;
  TRect FMoveOrigin;
  bool FMoved = false;
};

}  // namespace tastora::designer
