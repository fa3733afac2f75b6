#pragma once

#include "tastora/platform/controls/Control.h"
#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

class TSwitchItems;
class TSwitchScope;

/// A control that holds child controls, takes the keyboard focus and handles
/// messages.
class TWinControl : public TControl {
  TASTORA_CLASS(TWinControl, TControl)
 public:
  /// A control without children, as TControl's constructor makes it.
  explicit TWinControl(TComponent* owner);
  /// Frees its child controls first, whoever owns them: no control outlives
  /// the parent it stands on.
  ~TWinControl() override;

  ///@{
  /// The child controls, in their order (the last one on top): their
  /// number, and the one at index (EListError for a bad index).
  int ControlCount() const { return FControls.Count(); }
  TControl* Controls(int index) const { return FControls.Get(index); }
  ///@}
  /// Whether control is this control or stands inside it, at any depth.
  bool ContainsControl(const TControl* control) const;
  /// The topmost visible child under a point of the client area.
  TControl* ControlAtPos(TPoint clientPoint, bool allowDisabled) const;

  /// The child controls that root owns, in their order.
  void GetChildren(const std::function<void(TComponent&)>& proc, TComponent& root) override;

  ///@{
  /// Adds control to the children, or takes it out; SetParent calls them,
  /// and is the call to make.
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  ///@}
  /// Lays out the children whose Align is not alNone; a change of size
  /// does it by itself.
  void Realign();
  /// Moves and resizes the control, then lays out its aligned children.
  void SetBounds(int left, int top, int width, int height) override;

  ///@{
  /// The control's place in its parent's Tab order (lower first).
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int value) { FTabOrder = value; }
  ///@}
  ///@{
  /// Whether Tab stops at the control (off by default; edits, buttons and
  /// lists turn it on).
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value) { FTabStop = value; }
  ///@}

  ///@{
  /// Keyboard focus. The top-level control (a form) keeps the focused
  /// control; a control can take the focus when it and all its parents are
  /// visible and enabled and its top-level control keeps a focus.
  bool CanFocus() const;
  bool Focused() const;
  void SetFocus();
  ///@}
  /// A left press on a tab stop gives it the focus, as a person expects of
  /// edit boxes, buttons and lists.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

  /// The control took the keyboard focus.
  TNotifyEvent OnEnter;
  /// The control lost the keyboard focus.
  TNotifyEvent OnExit;
  ///@{
  /// The form's calls when the control takes and loses the focus, before
  /// OnEnter and OnExit: for a control that shows its focus with parts of
  /// its own.
  virtual void FocusEntered() {}
  virtual void FocusLeft() {}
  ///@}
  /// The scanning of the control's own parts that a switch user enters
  /// when the scanning of its form picks it (platform/forms/SwitchScanner.h);
  /// nil for a control picked as a whole.
  virtual TSwitchScope* SwitchScope() { return nullptr; }
  /// The parts of a control of the application's own that the scanning
  /// of its form lights one at a time once it picks the control, as it
  /// does a list's items; nil for none.
  virtual TSwitchItems* SwitchItems() { return nullptr; }

  ///@{
  /// What the window at the top of the parents (a form) answers for the
  /// controls inside it, which know nothing of forms: the control that has
  /// the focus there (nil when the top keeps no focus), and the modal result
  /// that a button hands it.
  TWinControl* TopLevelFocusedControl() const;
  void SetTopLevelModalResult(int result);
  ///@}

 protected:
  void FontChanged() override;
  /// The focus keeper's side of SetFocus and Focused: a form takes the focus
  /// for a control inside it and returns true.
  virtual bool TakeFocusFor(TWinControl* control) { return false; }
  virtual TWinControl* FocusedDescendant() const { return nullptr; }
  virtual bool KeepsFocus() const { return false; }
  /// The top-level window's side of SetTopLevelModalResult; a form ends its
  /// modal loop with the result.
  virtual void TakeModalResult(int result) {}
  /// The top-level control: the first one without a parent.
  TWinControl* TopLevel() const;

 private:
  friend class TControl;
  /// A child's Align changed; the count of aligned children lets Realign
  /// skip a parent of many plain children (a keyboard of key controls).
  void ChildAlignChanged(TAlign from, TAlign to);

  TList<TControl> FControls;
  int FAlignedChildren = 0;
  int FTabOrder = -1;
  bool FTabStop = false;
  bool FAligning = false;
};

}  // namespace tastora

TASTORA_API_END
