#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "tastora/platform/controls/ControlTypes.h"
#include "tastora/platform/controls/Messages.h"
#include "tastora/platform/core/Component.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/graphics/Font.h"

TASTORA_API_BEGIN

namespace tastora {

class TWinControl;
class TPopupMenu;

/// One notch of a mouse wheel, as TControl::MouseWheel counts it.
constexpr int kWheelNotch = 120;

/// The base of everything that shows on a form. It owns its geometry,
/// visibility, enabled state, caption, font and colour, and raises the click
/// and mouse events that the input dispatch brings to it.
class TControl : public TComponent {
  TASTORA_CLASS(TControl, TComponent)
 public:
  /// A control of size 0 at 0, 0, visible, enabled, in its parent's font,
  /// without a parent; owner frees it. Give it a parent to show it.
  explicit TControl(TComponent* owner);
  ~TControl() override;

  ///@{
  /// The control it stands on (nil: none; a form has none). Setting it
  /// moves the control from the old parent's children to the new one's;
  /// a parent frees its children when it goes.
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* parent);
  ///@}
  /// A form file nests a control in its parent; a control read inside a
  /// component that holds no controls stays without a parent.
  void SetParentComponent(TComponent* parent) override;
  /// The parent, for the form writer.
  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }

  ///@{
  /// The bounds in pixels, in the parent's client coordinates (the
  /// screen's for a control without a parent).
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  ///@}
  /// Each goes through SetBounds, unless the short road below does the
  /// same: a keyboard moves thousands of key controls on every resize.
  void SetLeft(int value) {
    if (!PlainBounds()) return SetBounds(value, FTop, FWidth, FHeight);
    if (value == FLeft) return;
    FLeft = value;
    Invalidate();
  }
  /// Moves the control's top edge (pixels).
  void SetTop(int value) {
    if (!PlainBounds()) return SetBounds(FLeft, value, FWidth, FHeight);
    if (value == FTop) return;
    FTop = value;
    Invalidate();
  }
  /// Resizes the control (pixels); OnResize follows, except while it loads.
  void SetWidth(int value) {
    if (!PlainBounds()) return SetBounds(FLeft, FTop, value, FHeight);
    if (value == FWidth) return;
    FWidth = value;
    Invalidate();
    if (!IsLoading()) TControl::Resize();
  }
  /// Resizes the control (pixels), as SetWidth.
  void SetHeight(int value) {
    if (!PlainBounds()) return SetBounds(FLeft, FTop, FWidth, value);
    if (value == FHeight) return;
    FHeight = value;
    Invalidate();
    if (!IsLoading()) TControl::Resize();
  }
  /// Moves and resizes at once (pixels); a change of size raises OnResize.
  virtual void SetBounds(int left, int top, int width, int height);
  /// SetBounds, by the short road of the setters above where it holds: one
  /// test and one new picture for the four values.
  void UpdateBounds(int left, int top, int width, int height) {
    if (!PlainBounds()) return SetBounds(left, top, width, height);
    const bool resized = width != FWidth || height != FHeight;
    if (!resized && left == FLeft && top == FTop) return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Invalidate();
    if (resized && !IsLoading()) TControl::Resize();
  }
  /// The bounds as a rectangle.
  TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }

  /// The client area in the control's own coordinates: the bounds less the
  /// frame that the control draws around it.
  virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
  ///@{
  /// The client area's size (pixels); setting it sizes the control so that
  /// the client area has that size.
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int value) { SetWidth(FWidth - ClientWidth() + value); }
  void SetClientHeight(int value) { SetHeight(FHeight - ClientHeight() + value); }
  ///@}

  /// Screen position of the client area's origin; a control without a parent
  /// stands at its Left and Top on the screen.
  TPoint ClientOrigin() const;
  ///@{
  /// A point of the client area on the screen, and the reverse.
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;
  ///@}

  ///@{
  /// Whether the control shows (true by default; a form starts hidden).
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool value);
  ///@}
  /// Whether the control is drawn and takes the mouse, as far as it goes:
  /// when it is visible, and always while it is designed, so that a
  /// designer can edit what the application will show only later.
  bool VisibleOnScreen() const { return FVisible || IsDesigning(); }
  /// Visible on screen, and all its parents too.
  bool Showing() const;
  ///@{
  /// Whether the control takes the mouse and the keyboard (true by
  /// default); a disabled one shows greyed.
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool value);
  ///@}

  ///@{
  /// The caption (code-page bytes): what a label, button or form shows.
  /// Caption and Text are one value (an edit's Text is its own).
  const std::string& Caption() const { return FText; }
  const std::string& Text() const { return FText; }
  void SetText(const std::string& value);
  void SetCaption(const std::string& value) { SetText(value); }
  ///@}

  ///@{
  /// The control's font; changing it in place redraws the control and sets
  /// ParentFont false.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& value) { FFont.Assign(value); }
  ///@}
  ///@{
  /// Whether the control takes its parent's font (true by default).
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  ///@}
  ///@{
  /// The background colour (clWindow by default; forms, panels and
  /// buttons take clBtnFace).
  TColor Color() const { return FColor; }
  virtual void SetColor(TColor value);
  ///@}

  ///@{
  /// Where the parent lays the control out: alNone (the default) keeps its
  /// bounds; alTop, alBottom, alLeft and alRight fill that side of what
  /// is left of the parent's client area, alClient the rest.
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign value);
  ///@}

  ///@{
  /// The menu a right click opens (nil: none); dropped when it is freed.
  TPopupMenu* PopupMenu() const { return FPopupMenu != nullptr ? FPopupMenu->Get() : nullptr; }
  void SetPopupMenu(TPopupMenu* menu);
  ///@}

  /// Hands a message to the control's message handling at once and returns
  /// its result; a key message carries the modifiers held with it.
  intptr_t Perform(uint32_t msg, intptr_t wParam, intptr_t lParam, TShiftState shift = {});
  /// The control's message handling (WM_CHAR, WM_KEYDOWN, ...); a control
  /// that takes messages overrides it and leaves Result 0 for a message it
  /// did not use.
  virtual void WndProc(TMessage& message) {}

  ///@{
  /// Entry points of the input dispatch; x and y are client coordinates in
  /// pixels. They raise OnMouseDown, OnMouseMove, OnMouseUp and OnClick.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Click();
  ///@}
  /// The mouse wheel turned over the control: delta is 120 a notch, more
  /// than 0 away from the user (up). Returns whether the control scrolled;
  /// the dispatch offers a wheel no control took to its parent.
  virtual bool MouseWheel(TShiftState shift, int delta, int x, int y) { return false; }
  /// Whether a finger that lands just beside the control, within a
  /// finger's width of it, means the control (buttons, check boxes): in
  /// touch mode the dispatch gives such a press to it.
  virtual bool TouchTarget() const { return false; }
  /// The size the control takes in touch mode, from the size it was laid
  /// out at: what a finger presses grows to at least kTouchTarget. The
  /// form's touch layout (FitForTouch) grows it to this and moves what
  /// stands below and beside it out of the way.
  virtual TPoint TouchExtent() const { return {Width(), Height()}; }

  /// Asks for a new picture; live windows redraw when the count moves, and
  /// only the controls whose stamp is newer than their last picture.
  /// Everything runs on the user-interface thread: a plain counter will do.
  void Invalidate() {
    FPaintStamp = ++FPaintGeneration;
    if (FPartsPending) [[unlikely]]
      ForgetChangedPart();
  }
  /// Asks for a new picture of a part of the control only (in its own
  /// coordinates), where the rest shows as it is: a live window that has
  /// drawn everything before draws just that part.
  void InvalidateRect(const TRect& part);
  /// The count of Invalidate calls of every control so far.
  static uint64_t PaintGeneration() { return FPaintGeneration; }
  /// The paint count at this control's last Invalidate.
  uint64_t PaintStamp() const { return FPaintStamp; }
  /// Whether everything that changed since the picture of the stamp seen
  /// lies in part; false when the whole control is to be drawn again.
  bool ChangedPartSince(uint64_t seen, TRect& part) const;
  /// The live windows have drawn every change so far: the parts asked for
  /// from now on count from here.
  static void AllPainted();

  /// A click: a press and release of the left button over the control, or
  /// its keyboard equivalent (Space on a button).
  TNotifyEvent OnClick;
  /// A mouse button went down over the control (client coordinates).
  TMouseEvent OnMouseDown;
  /// The mouse moved over the control, or anywhere while a button pressed
  /// on it is held.
  TMouseMoveEvent OnMouseMove;
  /// A mouse button pressed on the control went up.
  TMouseEvent OnMouseUp;
  /// The control's size changed (not raised while it loads).
  TNotifyEvent OnResize;

 protected:
  // The size changed (not raised while the control is loading).
  virtual void Resize();
  virtual void TextChanged() {}
  virtual void FontChanged();
  void Loaded() override;
  /// The control's font changed: it stops following the parent's unless
  /// it is copying it, and draws again.
  void PartChanged(TPersistent* part) override;
  /// Copies the parent's font while ParentFont holds.
  void ParentFontChanged();

  /// A class whose SetBounds and Resize are TControl's own calls this in
  /// its constructor with its own type. Objects of exactly that class then
  /// take the short road of the position and size setters; objects of a
  /// derived class, which may override either, keep going through
  /// SetBounds.
  void DeclarePlainBounds(const std::type_info& ownClass) { FPlainBoundsClass = &ownClass; }
  /// The first bounds, given by a constructor: what SetBounds does there,
  /// where no Resize of a derived class and no handler can be reached yet
  /// and the control has no parent to realign, without the virtual calls.
  void InitBounds(int left, int top, int width, int height) {
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Invalidate();
  }

 private:
  friend class TWinControl;

  void AlignedBoundsChanged(bool resized);
  /// Nothing but the fields and the paint count to update: SetBounds is
  /// TControl's, and the parent need not realign.
  bool PlainBounds() const { return FPlainBoundsClass == &typeid(*this) && FAlign == alNone; }

  void ForgetChangedPart();

  static inline uint64_t FPaintGeneration = 0;
  /// The paint count at the live windows' last frame, and whether some
  /// control changed only a part of itself since (the parts are kept aside,
  /// so that no control grows by them).
  static inline uint64_t FAllPainted = 0;
  static inline bool FPartsPending = false;

  uint64_t FPaintStamp = 0;
  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  std::string FText;
  // Its own part rather than a handler of its OnChange: a bound handler
  // would be a block of its own for each of thousands of controls.
  TFont FFont{this};
  // Made when a menu is first given: most controls have none.
  std::unique_ptr<TTracked<TPopupMenu>> FPopupMenu;
  const std::type_info* FPlainBoundsClass = nullptr;
  // The small fields together, at the end where a derived class's small
  // fields fill the padding: a keyboard holds thousands of controls.
  TColor FColor = clWindow;
  bool FVisible = true;
  bool FEnabled = true;
  bool FParentFont = true;
  bool FCopyingParentFont = false;
  TAlign FAlign = alNone;
};

/// A control that draws on its parent and owns no window.
class TGraphicControl : public TControl {
  TASTORA_CLASS(TGraphicControl, TControl)
 public:
  /// A control, as TControl's constructor makes it.
  using TControl::TControl;
};

}  // namespace tastora

TASTORA_API_END
