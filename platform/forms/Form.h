#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tastora/platform/controls/WinControl.h"
#include "tastora/platform/core/Export.h"
#include "tastora/platform/forms/ModalResult.h"

TASTORA_API_BEGIN

namespace tastora {

enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition : uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};

using TCloseEvent = TMethod<TObject*, TCloseAction&>;
using TCloseQueryEvent = TMethod<TObject*, bool&>;
/// A key going down on a form (virtual key, shift state). Named apart from
/// the keyboard component's TKeyEvent, which is part of that component's
/// published interface.
using TKeyDownEvent = TMethod<TObject*, uint16_t&, TShiftState>;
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
  // A hidden, sizeable form with all border icons, 320 x 240 pixels.
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition value) { FPosition = value; }
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool value) { FKeyPreview = value; }

  static TFormMetrics MetricsFor(TFormBorderStyle style);
  TFormMetrics Metrics() const { return MetricsFor(FBorderStyle); }
  /// Inside the frame and below the title bar.
  TRect ClientRect() const override;
  // The bounds follow: the frame and the title bar are added.
  void SetClientWidth(int value);
  void SetClientHeight(int value);
  /// The title bar and the close box in the form's own coordinates; the
  /// close box is empty when the border icons have no system menu.
  TRect TitleBarRect() const;
  TRect CloseBoxRect() const;
  bool HasCloseBox() const;

  // The result that ends a modal loop; mrNone while it runs.
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }
  bool Modal() const { return FModal; }

  /// Shows the form and lets the user work with it until ModalResult is
  /// set; then closes it (OnClose) and returns ModalResult. A form whose
  /// OnClose answers caFree is freed before ShowModal returns.
  virtual TModalResult ShowModal();
  void Show();
  void Hide();
  /// The close box: a modal form gets mrCancel; any other form asks
  /// OnCloseQuery and OnClose and then hides or frees itself.
  void Close();
  /// Frees the form once the code that runs on it has returned: at the end
  /// of ShowModal, or at the next ProcessReleasedForms.
  void Release();
  static void ProcessReleasedForms();

  // The control that has the keyboard focus, or nil.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* control);
  /// The controls that Tab visits, in order: children by TabOrder, each
  /// followed by its own children.
  std::vector<TWinControl*> TabOrderList() const;
  // Moves the focus to the next (or previous) control that can take it.
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
  void SelectFirst();
  /// The buttons that Enter and Escape press: the first showing, enabled
  /// button with Default (or Cancel) set, in tab order.
  TButton* DefaultButton() const;
  TButton* CancelButton() const;

  /// The keyboard's way in: the live window and tests feed every key here.
  /// KeyDown handles Tab, Enter, Escape and Alt+accelerator and hands other keys to the
  /// focused control as WM_KEYDOWN; it returns true when it used the key,
  /// and then no KeyPress is to follow for it. KeyPress hands a character
  /// to the focused control as WM_CHAR. Both carry the modifiers held.
  bool KeyDown(uint16_t key, TShiftState shift = {});
  void KeyPress(char key, TShiftState shift = {});
  /// The scanning of the form's controls for switch users
  /// (platform/forms/SwitchScanner.h). While the program's scan settings
  /// have a mode, KeyDown hands it their switch keys before anything else.
  TFormScanner& Scanner();
  /// Alt with a letter or digit: the button whose caption marks it with '&'
  /// is pressed; a label so marked focuses its FocusControl.
  bool PressAccelerator(char accel);

  // A press and release on the close box closes the form.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Click() override;
  /// The form's point (in its own bounds) of a point of its client area.
  TPoint ClientToBounds(int x, int y) const;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TKeyDownEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;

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
  using TCustomForm::TCustomForm;
};

/// The form that holds control, or nil.
TCustomForm* GetParentForm(const TControl* control);

// The screen that forms are centred on; a live window sets its size.
TPoint ScreenSize();
void SetScreenSize(TPoint size);

}  // namespace tastora

TASTORA_API_END
