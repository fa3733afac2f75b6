#pragma once
// TWinControl: a control that holds child controls and handles messages.

#include "platform/controls/Control.h"

namespace tastora {

class TWinControl : public TControl {
  TASTORA_CLASS(TWinControl, TControl)
 public:
  explicit TWinControl(TComponent* owner);
  // Frees its child controls first, as the platform does.
  ~TWinControl() override;

  int ControlCount() const { return FControls.Count(); }
  TControl* Controls(int index) const { return FControls.Get(index); }
  bool ContainsControl(const TControl* control) const;
  // The topmost visible child under a point of the client area.
  TControl* ControlAtPos(TPoint clientPoint, bool allowDisabled) const;

  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // Lays out the children whose Align is not alNone.
  void Realign();
  void SetBounds(int left, int top, int width, int height) override;

  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int value) { FTabOrder = value; }
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value) { FTabStop = value; }

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  void FontChanged() override;

 private:
  TList<TControl> FControls;
  int FTabOrder = -1;
  bool FTabStop = false;
  bool FAligning = false;
};

}  // namespace tastora
