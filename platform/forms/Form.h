#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/ModalResult.h"

TASTORA_API_BEGIN

namespace tastora {

/// What closing a form does, as OnClose may change it.
enum TCloseAction : uint8_t {
  caNone,     ///< the form stays open
  caHide,     ///< it is hidden (the default)
  caFree,     ///< it is freed once its handlers have returned (Release)
  caMinimize  ///< hidden, as there is no minimised state
};
/// The buttons of a form's title bar.
enum TBorderIcon : uint8_t {
  biSystemMenu,  ///< the close box
  biMinimize,    ///< kept for form files; not drawn
  biMaximize,    ///< kept for form files; not drawn
  biHelp         ///< kept for form files; not drawn
};
/// A set of TBorderIcon.
using TBorderIcons = TSet<TBorderIcon>;
/// Where Show places a form.
enum TPosition : uint8_t {
  poDesigned,         ///< where its bounds say (the default)
  poDefault,          ///< as poDesigned
  poDefaultPosOnly,   ///< as poDesigned
  poDefaultSizeOnly,  ///< as poDesigned
  poScreenCenter,     ///< centred on the screen
  poDesktopCenter,    ///< centred on the screen
  poMainFormCenter,   ///< as poDesigned
  poOwnerFormCenter   ///< as poDesigned
};

/// OnClose: the form closes with action (caHide unless the handler changes
/// it; caNone keeps it open).
using TCloseEvent = TMethod<TObject*, TCloseAction&>;
/// OnCloseQuery: the form is about to close; setting the flag false keeps
/// it open.
using TCloseQueryEvent = TMethod<TObject*, bool&>;
/// A key going down on a form (virtual key, shift state). Named apart from
/// the keyboard component's TKeyEvent, which is part of that component's
/// published interface.
using TKeyDownEvent = TMethod<TObject*, uint16_t&, TShiftState>;
/// A character typed on a form (code-page byte); setting it to 0 drops it.
using TKeyPressEvent = TMethod<TObject*, char&>;

class TButton;
class TFormScanner;

/// The frame and title bar that a border style gives a form, in pixels.
struct TFormMetrics {
  int Frame = 0;       ///< on each side
  int TitleBar = 0;    ///< above the client area, inside the frame
  int CloseBox = 0;    ///< side of the close box square in the title bar
};

/// A top-level window with a title bar, a frame and a client area. It keeps
/// the keyboard focus of its controls, handles the dialog keys (Tab, Enter,
/// Escape), and runs modally through the user interface
/// (platform/forms/UserInterface.h).
class TCustomForm : public TWinControl {
  TASTORA_CLASS(TCustomForm, TWinControl)
 public:
  /// A hidden, sizeable form with the close box, 320 x 240 pixels, in
  /// clBtnFace; owner frees it (nil: the caller does).
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  ///@{
  /// The frame and title bar (bsSizeable by default; bsNone has neither).
  /// A change keeps the client area's size, and bsDialog drops biMinimize
  /// and biMaximize.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle value);
  ///@}
  ///@{
  /// The title bar's buttons (biSystemMenu, biMinimize, biMaximize by
  /// default); without biSystemMenu there is no close box.
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons value);
  ///@}
  ///@{
  /// Where Show places the form (poDesigned by default).
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition value) { FPosition = value; }
  ///@}
  ///@{
  /// Whether OnKeyDown and OnKeyPress see every key before the focused
  /// control does (off by default). A handler that sets the key to 0 uses
  /// it up.
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool value) { FKeyPreview = value; }
  ///@}

  /// The frame and title bar that style gives, in pixels.
  static TFormMetrics MetricsFor(TFormBorderStyle style);
  /// The form's own: MetricsFor(BorderStyle()).
  TFormMetrics Metrics() const { return MetricsFor(FBorderStyle); }
  /// Inside the frame and below the title bar.
  TRect ClientRect() const override;
  ///@{
  /// Sizes the client area in pixels; the bounds follow, the frame and the
  /// title bar added.
  void SetClientWidth(int value);
  void SetClientHeight(int value);
  ///@}
  ///@{
  /// The title bar and the close box in the form's own coordinates; the
  /// close box is empty when the border icons have no system menu.
  TRect TitleBarRect() const;
  TRect CloseBoxRect() const;
  ///@}
  /// Whether the form has a close box: a title bar and biSystemMenu.
  bool HasCloseBox() const;

  ///@{
  /// The result that ends a modal loop; mrNone while it runs. Setting any
  /// other value ends ShowModal (a button's ModalResult sets it when
  /// clicked).
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }
  ///@}
  /// Whether the form runs in ShowModal now.
  bool Modal() const { return FModal; }

  /// Shows the form and lets the user work with it until ModalResult is
  /// set; then closes it (OnClose) and returns ModalResult. A form whose
  /// OnClose answers caFree is freed before ShowModal returns.
  /// A form already shown raises EInvalidOperation "Cannot make a visible
  /// window modal".
  virtual TModalResult ShowModal();
  /// Shows the form (placed by Position), raises OnShow and focuses its
  /// ActiveControl or the first control in tab order; nothing when it
  /// shows already.
  void Show();
  /// Hides the form and raises OnHide; nothing when it is hidden.
  void Hide();
  /// The close box: a modal form gets mrCancel; any other form asks
  /// OnCloseQuery and OnClose and then hides or frees itself.
  void Close();
  /// Frees the form once the code that runs on it has returned: at the end
  /// of ShowModal, or at the next ProcessReleasedForms.
  void Release();
  /// Frees the forms that Release marked; the application's loop calls it.
  static void ProcessReleasedForms();

  ///@{
  /// The control that has the keyboard focus, or nil. Setting a control
  /// that is not on the form raises EInvalidOperation "Invalid property
  /// value"; a drop-down list that loses the focus closes.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* control);
  ///@}
  /// The controls that Tab visits, in order: children by TabOrder, each
  /// followed by its own children.
  std::vector<TWinControl*> TabOrderList() const;
  /// Moves the focus from current (nil: from the start) to the next, or
  /// previous, control in tab order that can take it, wrapping round;
  /// with checkTabStop only to controls whose TabStop is set.
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
  /// Focuses the first control in tab order that can take the focus.
  void SelectFirst();
  ///@{
  /// The buttons that Enter and Escape press: the first showing, enabled
  /// button with Default (or Cancel) set, in tab order.
  TButton* DefaultButton() const;
  TButton* CancelButton() const;
  ///@}

  ///@{
  /// The keyboard's way in: the live window and tests feed every key here.
  /// KeyDown handles Tab, Enter, Escape and Alt+accelerator and hands other keys to the
  /// focused control as WM_KEYDOWN; it returns true when it used the key,
  /// and then no KeyPress is to follow for it. KeyPress hands a character
  /// to the focused control as WM_CHAR. Both carry the modifiers held.
  bool KeyDown(uint16_t key, TShiftState shift = {});
  void KeyPress(char key, TShiftState shift = {});
  ///@}
  /// The scanning of the form's controls for switch users
  /// (platform/forms/SwitchScanner.h). While the program's scan settings
  /// have a mode, KeyDown hands it their switch keys before anything else.
  TFormScanner& Scanner();
  /// Alt with a letter or digit: the button whose caption marks it with '&'
  /// is pressed; a label so marked focuses its FocusControl.
  bool PressAccelerator(char accel);

  ///@{
  /// A press and release on the close box closes the form (Close); a click
  /// on the client area is the form's own OnClick.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Click() override;
  ///@}
  /// The form's point (in its own bounds) of a point of its client area.
  TPoint ClientToBounds(int x, int y) const;

  TNotifyEvent OnCreate;  ///< the form class has read its form description (DoCreate)
  TNotifyEvent OnDestroy;  ///< the form is being destroyed, once, while its fields live
  TNotifyEvent OnShow;  ///< the form was just shown
  TNotifyEvent OnHide;  ///< the form was just hidden
  TCloseEvent OnClose;  ///< the form closes; the action may be changed
  TCloseQueryEvent OnCloseQuery;  ///< the form may close (Close of a form that is not modal)
  TKeyDownEvent OnKeyDown;  ///< a key went down on the form, with KeyPreview before its control
  TKeyPressEvent OnKeyPress;  ///< a character was typed on the form, with KeyPreview before its control

 protected:
  /// Raises OnCreate; a form class calls it once its form description is read.
  void DoCreate();
  /// Raises OnDestroy once. A form class whose handlers use fields of its
  /// own calls this first in its destructor, while those fields still live.
  void DoDestroy();
  virtual bool CloseQuery();
  virtual void DoClose(TCloseAction& action);

  bool TakeFocusFor(TWinControl* control) override;
  TWinControl* FocusedDescendant() const override { return FActiveControl; }
  bool KeepsFocus() const override { return true; }
  void TakeModalResult(int result) override { SetModalResult(result); }

 private:
  // In touch mode: what a finger presses at its touch size, the form
  // larger where that needs room (FitForTouch).
  void FitForTouchMode();
  void PlaceForShow();
  bool HandleKeyDown(uint16_t key, TShiftState shift);
  void HandleKeyPress(char key, TShiftState shift);
  bool CloseModal();
  void FocusFirstOnShow();

  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDesigned;
  bool FKeyPreview = false;
  TModalResult FModalResult = mrNone;
  bool FModal = false;
  bool FDestroyRaised = false;
  bool FReleasePending = false;
  // Laid out for touch (FitForTouchMode), once.
  bool FTouchFitted = false;
  bool FCloseBoxPressed = false;
  bool FCloseBoxReleased = false;
  TTracked<TWinControl> FActiveControl;
  std::unique_ptr<TFormScanner> FScanner;
};

/// The form that form files hold and applications derive from: TCustomForm
/// with its properties published.
class TForm : public TCustomForm {
  TASTORA_CLASS(TForm, TCustomForm)
 public:
  /// A hidden form, as TCustomForm's constructor makes it.
  using TCustomForm::TCustomForm;
};

/// The form that holds control, or nil.
TCustomForm* GetParentForm(const TControl* control);

///@{
/// The size of the screen that forms are centred on, in pixels; a live
/// window sets it from the display.
TPoint ScreenSize();
void SetScreenSize(TPoint size);
///@}

}  // namespace tastora

TASTORA_API_END
