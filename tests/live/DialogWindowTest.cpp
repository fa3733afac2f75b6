// What the window manager is told of a dialog's window: a dialog (so no
// maximise button), transient for the window it was opened from, and
// centred on it; a plain form's window is none of these.

#include <memory>
#include <string>

#include "live/LiveFixture.h"
#include "tastora/platform/forms/Dialogs.h"
#include "tastora/platform/forms/MessageForm.h"
#include "tastora/runtime/editor/LayoutEditor.h"
#include "tastora/runtime/keys/Key.h"

// Last: the X headers' macros (None, Bool) clash with names above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tastora::livetest {

namespace {

struct TX11 {
  Display* X = nullptr;
  Window Handle = 0;
};

TX11 X11Of(TLiveWindow& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window.Handle(), &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

// The window's _NET_WM_WINDOW_TYPE by name; empty where it has none.
std::string WindowType(const TX11& w) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Atom property = XInternAtom(w.X, "_NET_WM_WINDOW_TYPE", False);
  if (XGetWindowProperty(w.X, w.Handle, property, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data) !=
          Success ||
      count == 0) {
    if (data != nullptr) XFree(data);
    return {};
  }
  char* name = XGetAtomName(w.X, *reinterpret_cast<Atom*>(data));
  std::string result = name != nullptr ? name : "";
  if (name != nullptr) XFree(name);
  XFree(data);
  return result;
}

Window TransientFor(const TX11& w) {
  Window owner = 0;
  return XGetTransientForHint(w.X, w.Handle, &owner) != 0 ? owner : 0;
}

// A form of 600 x 400 whose window is the owner of the dialogs it opens.
class DialogWindowTest : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    if (IsSkipped()) return;
    FForm = std::make_unique<TForm>(nullptr);
    FForm->SetBounds(60, 50, 100, 100);
    FForm->SetClientWidth(600);
    FForm->SetClientHeight(400);
    FForm->Show();
    FOwner = X11Of(WindowOf(*FForm));
    if (FOwner.X == nullptr) GTEST_SKIP() << "not an X11 display";
  }
  void TearDown() override {
    FForm.reset();
    LiveTest::TearDown();
  }
  // Once the next modal form is up: checks how its window is typed and
  // placed, then answers it with the button of result.
  void ExpectDialogThenAnswer(int result) {
    OnModalRoot(TCustomForm::StaticClass(), [this, result](TControl& root) {
      auto& dialog = static_cast<TCustomForm&>(root);
      TX11 window = X11Of(WindowOf(dialog));
      EXPECT_EQ(WindowType(window), "_NET_WM_WINDOW_TYPE_DIALOG") << dialog.Caption();
      EXPECT_EQ(TransientFor(window), FOwner.Handle) << dialog.Caption();
      TPoint centre = FForm->ClientToScreen({FForm->ClientWidth() / 2, FForm->ClientHeight() / 2});
      EXPECT_NEAR(dialog.Left() + dialog.Width() / 2, centre.x, 1) << dialog.Caption();
      EXPECT_NEAR(dialog.Top() + dialog.Height() / 2, centre.y, 1) << dialog.Caption();
      FSeen = true;
      ClickAt(ButtonOf(dialog, result));
    });
  }
  std::unique_ptr<TForm> FForm;
  TX11 FOwner;
  bool FSeen = false;
};

}  // namespace

TEST_F(DialogWindowTest, AMessageBoxIsADialogTransientForItsFormAndCentredOnIt) {
  EXPECT_EQ(WindowType(FOwner), "_NET_WM_WINDOW_TYPE_NORMAL") << "a plain form's window";
  ExpectDialogThenAnswer(mrOk);
  EXPECT_EQ(MessageDlg("Saved.", mtInformation, {mbOK}, 0), mrOk);
  EXPECT_TRUE(FSeen);
}

TEST_F(DialogWindowTest, TheKeyPropertiesDialogIsADialogTransientForTheEditorsForm) {
  auto* editor = new TTastoraLayoutEditor(FForm.get());
  editor->SetParent(FForm.get());
  editor->SetAlign(alClient);
  editor->NewKey();
  ExpectDialogThenAnswer(mrCancel);
  editor->ShowKeyPropertiesDialog(editor->GetKey(0));
  EXPECT_TRUE(FSeen);
}

}  // namespace tastora::livetest
