#pragma once
// TFormDesigner: the form being designed. It makes a new host form or
// reads one from a form file, keeps it in the design state on the screen,
// drops new components onto it under unique names, keeps the selection,
// and writes the form back. Property editors reach it as their designer:
// every change they make counts the form as modified, and can be undone.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/designtime/Designer.h"
#include "tastora/platform/designtime/Palette.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/streaming/ClassRegistry.h"

namespace tastora::designer {

class TFormDesigner : public IDesigner {
 public:
  TFormDesigner();
  ~TFormDesigner() override;
  TFormDesigner(const TFormDesigner&) = delete;
  TFormDesigner& operator=(const TFormDesigner&) = delete;

  // The host's control that the form stands in while it is designed, at
  // its own Left and Top.
  void SetDesk(TWinControl* desk) { FDesk = desk; }

  // A new, empty host form Form1 of 640 x 320 pixels at 8, 8; it is selected.
  void New();
  // Reads a binary or text form file whose root is a form. On any error
  // the form designed before stays, and the error names the file.
  void Open(const std::string& fileName);
  // Writes the form as a binary form stream, or as text, replacing the
  // file whole or not at all.
  void Save(const std::string& fileName, bool asText);

  // Whether a form file name asks for a text form (.txt) or a binary one
  // (.dfm); raises EInvalidOperation for any other name.
  static bool IsTextFormName(const std::string& fileName);

  // Nil before New or Open.
  TCustomForm* Form() const { return FForm.get(); }
  TComponent* Root() const override { return FForm.get(); }

  // Makes a component of a palette class, owned by the form, named after
  // its class without the leading T and the first number not in use
  // (Tastora1, Tastora2, ...). A control is placed on the form at the
  // client point at. The class then prepares it as a dropped one (a
  // caption, a sample layout), and the new component is selected.
  TComponent* Drop(const TComponentClass& cls, TPoint at);
  // Components stand on a grid of 8 pixels, as on the form's dots: a
  // position goes to the grid point at or before it.
  static constexpr int kGrid = 8;
  static int SnapToGrid(int v);
  // The first free name of base followed by a number, from 1.
  std::string UniqueName(const std::string& base) const;

  // The selected component: the form or one of the components it owns.
  TComponent* Selection() const { return FSelection.Get(); }
  // Raises EComponentError for a component that is not on the form.
  void Select(TComponent* component);
  // Deletes the selected component with all it owns and selects the form;
  // the form itself stays.
  void DeleteSelection();
  // The component that a press on control selects: the control itself, or
  // the component of the form that holds it (a keyboard for its key
  // controls); nil for a control of another form.
  TComponent* ComponentFor(TControl& control) const;
  // The component of the form named name, or the form itself; nil if none.
  TComponent* FindComponent(const std::string& name) const;

  bool IsModified() const { return FModified; }
  // Counts the form as changed and remembers what it was before, for Undo.
  void Modified() override;

  // Puts the form back as it was before its last change (a drop, a
  // delete, a move or a new size, a property set), up to kUndoDepth
  // changes back since New or Open; the component selected stays selected
  // if it is still there, else the form is. False when there is nothing to
  // undo.
  static constexpr size_t kUndoDepth = 100;
  bool Undo();
  bool CanUndo() const { return !FUndo.empty(); }
  // Handlers named in the inspector: the form's class has no methods of
  // its own at design time, so each name becomes a handler that does
  // nothing but carry its name into the form file.
  std::any CreateMethod(const std::string& name, const TPropInfo& event) override;
  std::vector<std::string> GetMethods(const TPropInfo& event) const override;

  // Told after every change of the form or of the selection.
  std::function<void()> OnChange;

 private:
  // Puts form in place of the one designed until now, with nothing to
  // undo yet.
  void Adopt(std::unique_ptr<TCustomForm> form);
  void Changed();
  std::string FormBytes() const;

  TWinControl* FDesk = nullptr;
  std::unique_ptr<TCustomForm> FForm;
  TTracked<TComponent> FSelection;
  bool FModified = false;
  // The form as a binary form stream after its last change, and as it was
  // before each change until then, the latest last.
  std::string FState;
  std::vector<std::string> FUndo;
};

}  // namespace tastora::designer
