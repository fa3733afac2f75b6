/*
 * Builds fonts, panels, speed buttons and shapes inside each test and checks how one change
 * spreads: from a font to its copies and to child controls, from a size to the client area, and
 * from a parent to the children aligned in it. Two small subclasses count calls to virtual methods
 * that can't be seen from outside. A parent frees the children it still has, so controls on the
 * stack are declared after their parent and destroyed before it; those made with new go with an
 * owner or parent, or by an explicit delete.
 */
#include <gtest/gtest.h>

#include "tastora/platform/controls/Menus.h"
#include "tastora/platform/controls/NewControl.h"
#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/Shape.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/graphics/Font.h"

using namespace tastora;

namespace {

// Makes the protected Resize visible as a count. The inherited Resize runs first, so the panel
// behaves as usual and the count rises only once that work is done.
class TResizeCounter : public TPanel {
 public:
  using TPanel::TPanel;
  int Resizes = 0;

 protected:
  void Resize() override {
    TPanel::Resize();
    ++Resizes;
  }
};

TEST(Font, SizeAndHeightAt96PixelsPerInch) {
  TFont font;
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Color(), clWindowText);
  struct TCase {
    int Size, Height;
  };
  // Height is minus the size times 96/72, rounded to the nearest pixel: 8 gives 10.67 and so -11,
  // 10 gives 13.33 and so -13. Size must still read back as it was set, although the height was
  // rounded.
  for (TCase c : {TCase{8, -11}, TCase{10, -13}, TCase{12, -16}, TCase{9, -12}, TCase{24, -32}}) {
    font.SetSize(c.Size);
    EXPECT_EQ(font.Height(), c.Height) << c.Size;
    EXPECT_EQ(font.Size(), c.Size);
  }
}

TEST(Font, AssignCopiesEverythingAndNotifiesOnce) {
  TFont a, b;
  int changes = 0;
  // Only b has a handler, so the setters called on a below add nothing to the count.
  b.OnChange = TNotifyEvent::Function([&](TObject*) { ++changes; });
  a.SetName("Wingdings");
  a.SetSize(14);
  a.SetColor(clRed);
  a.SetStyle({fsBold, fsUnderline});
  a.SetCharset(SYMBOL_CHARSET);
  a.SetPitch(fpFixed);
  b.Assign(a);
  EXPECT_TRUE(b.SameAs(a));
  // Six attributes were set on a, yet Assign must raise OnChange once for the whole copy, not once
  // for each attribute.
  EXPECT_EQ(changes, 1);
}

// Fonts assigned from one another share their attributes until one
// changes: each change must reach that font alone, and tell it alone.
TEST(Font, AChangeAfterAnAssignReachesThatFontAlone) {
  struct TCase {
    const char* Name;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    void (*Change)(TFont&);
  };
  const TCase cases[] = {
      {"name", [](TFont& f) { f.SetName("Wingdings"); }},
      {"size", [](TFont& f) { f.SetSize(20); }},
      {"colour", [](TFont& f) { f.SetColor(clRed); }},
      {"style", [](TFont& f) { f.SetStyle({fsItalic}); }},
      {"charset", [](TFont& f) { f.SetCharset(SYMBOL_CHARSET); }},
      {"pitch", [](TFont& f) { f.SetPitch(fpFixed); }},
  };
  for (const TCase& c : cases) {
    TFont source, first, second;
    source.SetName("Arial");
    // The copies form a chain, source to first to second, so a change to the middle font could
    // leak in either direction.
    first.Assign(source);
    second.Assign(first);
    int told = 0;
    second.OnChange = TNotifyEvent::Function([&](TObject*) { ++told; });
    c.Change(first);
    EXPECT_FALSE(first.SameAs(source)) << c.Name;
    EXPECT_TRUE(second.SameAs(source)) << c.Name;
    EXPECT_EQ(second.Name(), "Arial") << c.Name;
    EXPECT_EQ(told, 0) << c.Name;
    // The same change made to the second font brings it level with the first again, and only now
    // is its own handler told.
    c.Change(second);
    EXPECT_TRUE(second.SameAs(first)) << c.Name;
    EXPECT_EQ(told, 1) << c.Name;
    // A font built after the changes shows that they did not write through to the attributes new
    // fonts start with.
    TFont fresh;
    EXPECT_EQ(fresh.Name(), "MS Sans Serif") << c.Name << ": the defaults stay";
    EXPECT_EQ(fresh.Size(), 8) << c.Name;
  }
}

TEST(Colors, NamedAndSystemColours) {
  // As 32 bits this is 0xFF00000F. System colours are negative numbers that carry an index in the
  // low byte, so they can't collide with an RGB value.
  EXPECT_EQ(clBtnFace, -16777201);
  EXPECT_EQ(clRed, 255);
  EXPECT_EQ(clSilver, 0xC0C0C0);
  // The fallbacks given to value_or make a failed lookup show up as an unequal value instead of an
  // exception.
  EXPECT_EQ(ColorToIdent(clBtnFace).value_or(""), "clBtnFace");
  EXPECT_EQ(IdentToColor("clWindowText").value_or(0), clWindowText);
  EXPECT_FALSE(ColorToIdent(0x123456).has_value());
  // Red sits in the low byte, so a plain colour comes back unchanged, while a system colour is
  // looked up and here gives white.
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
}

TEST(Panel, ClientAreaIsBoundsLessBorderAndBevels) {
  TPanel panel(nullptr);
  panel.SetBounds(0, 0, 200, 100);
  EXPECT_EQ(panel.BevelOuter(), bvRaised);
  EXPECT_EQ(panel.ClientWidth(), 198);
  struct TCase {
    TBevelCut Outer, Inner;
    int BevelWidth, BorderWidth;
    TBorderStyle Border;
    // Pixels lost on each side, so width and height both shrink by twice this.
    int Frame;
  };
  // Each bevel other than bvNone adds BevelWidth, BorderWidth is added once, and bsSingle adds one
  // more pixel. Raised and lowered bevels of width 2 make 4; bvSpace counts like a drawn bevel, so
  // 3 + 5 makes 8; a border of 2 with bsSingle makes 3.
  const TCase cases[] = {
      {bvNone, bvNone, 1, 0, bsNone, 0},   {bvRaised, bvNone, 1, 0, bsNone, 1},
      {bvRaised, bvLowered, 2, 0, bsNone, 4}, {bvSpace, bvNone, 3, 5, bsNone, 8},
      {bvNone, bvNone, 1, 2, bsSingle, 3},
  };
  // One panel serves for the whole table, so each round sets all five properties and nothing is
  // left over from the round before.
  for (const auto& c : cases) {
    panel.SetBevelOuter(c.Outer);
    panel.SetBevelInner(c.Inner);
    panel.SetBevelWidth(c.BevelWidth);
    panel.SetBorderWidth(c.BorderWidth);
    panel.SetBorderStyle(c.Border);
    EXPECT_EQ(panel.ClientWidth(), 200 - 2 * c.Frame);
    EXPECT_EQ(panel.ClientHeight(), 100 - 2 * c.Frame);
    EXPECT_EQ(panel.ClientRect().Left, c.Frame);
  }
}

TEST(Control, CoordinatesThroughParentsAndFrames) {
  TPanel top(nullptr);
  top.SetBounds(100, 50, 300, 200);  // raised bevel: client origin 101, 51
  TPanel inner(nullptr);
  inner.SetParent(&top);
  inner.SetBounds(10, 20, 100, 100);
  inner.SetBevelOuter(bvNone);
  TSpeedButton button(nullptr);
  button.SetParent(&inner);
  button.SetBounds(5, 6, 30, 30);

  // The origins add up: 101 + 10 and 51 + 20. The inner panel has no bevel, so its client area
  // starts at its own corner, and the button then adds 5 and 6 to reach 116, 77.
  EXPECT_EQ(inner.ClientOrigin(), (TPoint{111, 71}));
  EXPECT_EQ(button.ClientToScreen({0, 0}), (TPoint{116, 77}));
  EXPECT_EQ(button.ScreenToClient({120, 80}), (TPoint{4, 3}));
  // The position is in the inner panel's client coordinates, one pixel inside the button's corner
  // at 5, 6. The second argument decides whether a disabled control may be found.
  EXPECT_EQ(inner.ControlAtPos({6, 7}, false), &button);
  button.SetEnabled(false);
  EXPECT_EQ(inner.ControlAtPos({6, 7}, false), nullptr);
  EXPECT_EQ(inner.ControlAtPos({6, 7}, true), &button);
}

TEST(Control, ResizeOnlyWhenTheSizeChangesAndNotWhileLoading) {
  TResizeCounter panel(nullptr);
  panel.Resizes = 0;
  panel.SetLeft(5);
  EXPECT_EQ(panel.Resizes, 0);
  panel.SetWidth(300);
  EXPECT_EQ(panel.Resizes, 1);
  // While loading, a new size must not call Resize, so the count stays at 1.
  panel.BeginLoading();
  panel.SetHeight(300);
  EXPECT_EQ(panel.Resizes, 1);
}

// A speed button that overrides SetBounds: the setters must still reach it.
class TBoundsRecorder : public TSpeedButton {
 public:
  using TSpeedButton::TSpeedButton;
  int Calls = 0;
  void SetBounds(int left, int top, int width, int height) override {
    ++Calls;
    TSpeedButton::SetBounds(left, top, width, height);
  }
};

// Plain controls (speed buttons, shapes) take a short road through the
// single setters; it must do what SetBounds does.
TEST(Control, SingleBoundsSettersOfPlainControlsActAsSetBounds) {
  struct TCase {
    const char* Name;
    // Pointers to the TControl members let one loop body test four properties on three classes of
    // control.
    void (TControl::*Set)(int);
    int (TControl::*Get)() const;
    int Resizes;  // raised by one change
  };
  const TCase cases[] = {{"Left", &TControl::SetLeft, &TControl::Left, 0},
                         {"Top", &TControl::SetTop, &TControl::Top, 0},
                         {"Width", &TControl::SetWidth, &TControl::Width, 1},
                         {"Height", &TControl::SetHeight, &TControl::Height, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSpeedButton button(nullptr);
    TShape shape(nullptr);
    // Made anew for each property, so Calls starts at 0 and ends at 3: for setting 7, setting 7
    // again, and setting 9 while loading.
    TBoundsRecorder recorder(nullptr);
    for (TControl* control : {static_cast<TControl*>(&button), static_cast<TControl*>(&shape),
                              static_cast<TControl*>(&recorder)}) {
      int resizes = 0;
      control->OnResize = TNotifyEvent::Function([&](TObject*) { ++resizes; });
      // The counter is static and shared by the controls, so only its rise from a reading taken
      // just before the call means anything.
      uint64_t paints = TControl::PaintGeneration();
      (control->*c.Set)(7);
      EXPECT_EQ((control->*c.Get)(), 7);
      EXPECT_EQ(resizes, c.Resizes);
      EXPECT_GT(TControl::PaintGeneration(), paints);
      paints = TControl::PaintGeneration();
      (control->*c.Set)(7);  // no change: no news
      EXPECT_EQ(resizes, c.Resizes);
      EXPECT_EQ(TControl::PaintGeneration(), paints);
      // Loading holds back OnResize but not the value itself, which must read 9 straight away.
      control->BeginLoading();
      (control->*c.Set)(9);
      EXPECT_EQ((control->*c.Get)(), 9);
      EXPECT_EQ(resizes, c.Resizes);  // not while loading
      control->CancelLoading();
    }
    EXPECT_EQ(recorder.Calls, 3);  // every setter call, also the one that changes nothing
  }
}

TEST(Control, AnAlignedPlainControlStillRealignsThroughTheSetters) {
  TPanel panel(nullptr);
  panel.SetBevelOuter(bvNone);
  panel.SetBounds(0, 0, 200, 100);
  auto* button = new TSpeedButton(&panel);
  button->SetParent(&panel);
  button->SetAlign(alLeft);
  // With alLeft the button keeps its own width of 30, while the panel dictates the position and
  // the full height of 100.
  button->SetWidth(30);
  EXPECT_EQ(button->BoundsRect(), (TRect{0, 0, 30, 100}));
  button->SetTop(40);  // the parent puts it back
  EXPECT_EQ(button->Top(), 0);
}

TEST(Control, ChildrenFollowTheParentFontUntilTheyGetTheirOwn) {
  TPanel parent(nullptr);
  TSpeedButton a(nullptr), b(nullptr);
  a.SetParent(&parent);
  b.SetParent(&parent);
  // Changing its own font is what cuts b off from the parent: ParentFont turns false, and the
  // later size of 14 passes it by.
  b.Font().SetName("Arial");
  EXPECT_FALSE(b.ParentFont());
  parent.Font().SetSize(14);
  EXPECT_EQ(a.Font().Size(), 14);
  EXPECT_EQ(b.Font().Size(), 8);
}

TEST(Control, DestroyingAParentFreesItsChildren) {
  TComponent owner(nullptr);
  auto* parent = new TPanel(&owner);
  auto* child = new TShape(&owner);
  child->SetParent(parent);
  // Both controls belong to the same owner, so its count must drop from 2 to 0 although only one
  // was deleted here.
  delete parent;  // the shape goes too, and leaves its owner's list
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Control, AlignedChildrenFillTheClientArea) {
  TPanel form(nullptr);
  form.SetBevelOuter(bvNone);
  form.SetBounds(0, 0, 640, 360);
  TPanel top(nullptr), client(nullptr), right(nullptr);
  top.SetParent(&form);
  top.SetHeight(40);
  top.SetAlign(alTop);
  client.SetParent(&form);
  client.SetAlign(alClient);
  right.SetParent(&top);
  right.SetWidth(80);
  right.SetAlign(alRight);
  EXPECT_EQ(top.BoundsRect(), (TRect{0, 0, 640, 40}));
  // The rectangle holds edges, not sizes: the client panel starts below the 40 pixels of the top
  // one and ends at the form's bottom edge, 360.
  EXPECT_EQ(client.BoundsRect(), (TRect{0, 40, 640, 360}));
  EXPECT_EQ(right.Left(), 638 - 80);  // in the top panel's client area, inside its bevel
  // Resizing the form alone must lay out its children again.
  form.SetWidth(700);
  EXPECT_EQ(client.Width(), 700);
}

TEST(Control, NewControlIsOwnedByItsParentAndPlacedOnIt) {
  TPanel form(nullptr);
  form.SetBevelOuter(bvNone);
  form.SetBounds(0, 0, 640, 360);
  auto* top = NewControl<TPanel>(form, alTop);
  // With no alignment given the control gets alNone. Its owner is the top panel, not the form, so
  // the form lists one component.
  auto* shape = NewControl<TShape>(*top);
  EXPECT_EQ(top->Owner(), &form);
  EXPECT_EQ(top->Parent(), &form);
  EXPECT_EQ(top->Align(), alTop);
  EXPECT_EQ(top->Width(), 640);
  EXPECT_EQ(shape->Parent(), top);
  EXPECT_EQ(shape->Align(), alNone);
  delete top;  // the shape goes with its owner
  EXPECT_EQ(form.ComponentCount(), 0);
}

TEST(Menus, PopupMenuForgetsADestroyedControl) {
  TPopupMenu menu(nullptr);
  auto* button = new TSpeedButton(nullptr);
  button->SetPopupMenu(&menu);
  menu.SetPopupComponent(button);
  // The menu holds only a reference to the button and must drop it here, or PopupComponent would
  // return a dangling pointer.
  delete button;
  EXPECT_EQ(menu.PopupComponent(), nullptr);

  auto* item = new TMenuItem(&menu);
  menu.Items().Add(item);
  EXPECT_EQ(item->GetParentMenu(), &menu);
}

}  // namespace
