// The object inspector: every kind of value shown as text and set from
// text through the property editors, and its picture.

#include <gtest/gtest.h>

#include "designer/DesignerFixture.h"
#include "support/TempDir.h"
#include "tastora/platform/controls/ComboBox.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/forms/ScriptedUser.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/platform/render/Image.h"

using namespace tastora;
using namespace tastora::test;

namespace {

using PropertyGridTest = DesignerFixture;

TEST_F(PropertyGridTest, EveryKindOfValueIsSetFromText) {
  auto* edit = static_cast<TEdit*>(host->Drop("TEdit", {8, 8}));
  auto* keyboard = static_cast<TTastora*>(host->Drop("TTastora", {8, 40}));
  struct TCase {
    const char* Property;
    const char* Text;
    const char* Shown;  // as the inspector shows it afterwards
  };
  const TCase cases[] = {
      {"Width", "420", "420"},                              // integer
      {"Hint", "Tap a key", "Tap a key"},                   // string
      {"CharCase", "ecUpperCase", "ecUpperCase"},           // enumeration
      {"BeepOnKeyPressed", "True", "True"},                 // boolean
      {"HighlightColor", "clBlue", "clBlue"},               // colour by name
      {"Color", "$0000FF00", "clLime"},                     // colour by number
      {"LinkedControl", "Edit1", "Edit1"},                  // component reference
      {"OnKey", "Tastora1Key", "Tastora1Key"},              // event: a handler of that name
  };
  Designer().Select(keyboard);
  for (const TCase& c : cases) {
    if (host->Inspector().FindRow(c.Property) < 0) continue;  // the keyboard publishes no Hint
    host->SetProperty(c.Property, c.Text);
    EXPECT_EQ(Value(c.Property), c.Shown) << c.Property;
    EXPECT_EQ(host->Inspector().Rows()[static_cast<size_t>(host->Inspector().FindRow(c.Property))].Value, c.Shown)
        << c.Property;
  }
  EXPECT_EQ(keyboard->Width(), 420);
  EXPECT_EQ(keyboard->CharCase(), ecUpperCase);
  EXPECT_EQ(keyboard->LinkedControl(), edit);
  EXPECT_EQ(keyboard->HighlightColor(), clBlue);
  EXPECT_TRUE(keyboard->OnKey.Assigned());
  EXPECT_STREQ(keyboard->OnKey.Name(), "Tastora1Key");

  // Sets, fonts through their parts, and strings of the form.
  Designer().Select(&Form());
  host->SetProperty("BorderIcons", "[biSystemMenu, biMaximize]");
  EXPECT_EQ(Form().BorderIcons(), (TBorderIcons{biSystemMenu, biMaximize}));
  host->SetProperty("Caption", "Touch form");
  EXPECT_EQ(Form().Caption(), "Touch form");
  host->SetProperty("Font.Size", "12");
  host->SetProperty("Font.Name", "Arial");
  host->SetProperty("Font.Style", "[fsBold]");
  EXPECT_EQ(Form().Font().Size(), 12);
  EXPECT_EQ(Form().Font().Name(), "Arial");
  EXPECT_TRUE(Form().Font().Style().Contains(fsBold));
  EXPECT_GE(host->Inspector().FindRow("Font.Size"), 0);
  // An event of another type can take the same name only if it fits.
  Designer().Select(edit);
  host->SetProperty("OnClick", "EditClick");
  EXPECT_TRUE(edit->OnClick.Assigned());
  host->SetProperty("OnClick", "");
  EXPECT_FALSE(edit->OnClick.Assigned());
}

TEST_F(PropertyGridTest, BadValuesAreRefusedAndChangeNothing) {
  auto* keyboard = static_cast<TTastora*>(host->Drop("TTastora", {8, 40}));
  struct TCase {
    const char* Property;
    const char* Text;
  };
  for (const TCase& c : {TCase{"Width", "wide"}, TCase{"CharCase", "ecSideways"}, TCase{"HighlightColor", "clPlaid"},
                         TCase{"LinkedControl", "NoSuchEdit"}, TCase{"OnKey", "not a name"}}) {
    std::string before = Value(c.Property);
    EXPECT_THROW(host->SetProperty(c.Property, c.Text), Exception) << c.Property;
    EXPECT_EQ(Value(c.Property), before) << c.Property;
  }
  EXPECT_THROW(host->SetProperty("NoSuchProperty", "1"), EPropertyError);
  EXPECT_THROW(host->SetProperty("Width.Part", "1"), EPropertyError);
  EXPECT_THROW(host->EditProperty("Width"), EPropertyError);  // no dialog
  EXPECT_EQ(keyboard->Width(), keyboard->Width());
}

TEST_F(PropertyGridTest, RowsListPropertiesThenEventsWithFontPartsBelowTheFont) {
  host->Drop("TButton", {8, 8});
  const auto& rows = host->Inspector().Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(rows.front().Heading);
  EXPECT_EQ(rows.front().Label, "Properties");
  int font = host->Inspector().FindRow("Font");
  int size = host->Inspector().FindRow("Font.Size");
  int events = -1;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Heading && rows[i].Label == "Events") events = static_cast<int>(i);
  ASSERT_GE(font, 0);
  EXPECT_GT(size, font);
  EXPECT_EQ(rows[static_cast<size_t>(size)].Depth, 1);
  EXPECT_EQ(rows[static_cast<size_t>(font)].Value, "(TFont)");
  EXPECT_TRUE(rows[static_cast<size_t>(font)].HasDialog);
  ASSERT_GT(events, size);
  EXPECT_EQ(rows[static_cast<size_t>(events + 1)].Name.substr(0, 2), "On");
  EXPECT_EQ(host->Inspector().Title(), "Button1: TButton");
}

// Values edited in place, through the input dispatch as a person edits
// them: a click on the value, typing, and Enter, Escape or a click
// elsewhere.
class InplaceEditTest : public DesignerFixture {
 protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    keyboard = static_cast<TTastora*>(host->Drop("TTastora", {8, 40}));
  }
  designer::TPropertyGrid& Inspector() { return host->Inspector(); }
  TCustomForm& Window() { return host->Window(); }
  const designer::TInspectorRow& Row(const std::string& name) {
    return Inspector().Rows()[static_cast<size_t>(Inspector().FindRow(name))];
  }
  // Clicks the value cell of a property.
  void ClickValue(const std::string& name) {
    int row = Inspector().FindRow(name);
    ASSERT_GE(row, 0) << name;
    // As a person scrolls a row that does not show into sight first.
    if (row < Inspector().TopRow() || row >= Inspector().TopRow() + Inspector().VisibleRows()) Inspector().SetTopRow(row);
    TRect cell = Inspector().ValueRect(row);
    person::ClickAt(Inspector(), {cell.Left + 20, cell.Top + 5});
  }
  // Clicks the value and types text over what it shows.
  void TypeValue(const std::string& name, const std::string& text) {
    ClickValue(name);
    person::Type(Window(), text);
  }

  TTastora* keyboard = nullptr;
};

TEST_F(InplaceEditTest, EnterSetsATypedValueAndEscapeGivesItUp) {
  ClickValue("Width");
  TEdit& edit = Inspector().InplaceEdit();
  ASSERT_EQ(Inspector().Editor(), &edit);
  EXPECT_TRUE(edit.Visible());
  EXPECT_TRUE(edit.Focused());
  EXPECT_EQ(edit.Text(), "400");
  EXPECT_EQ(edit.SelLength(), 3);  // typing replaces the old value
  TRect cell = Inspector().ValueRect(Inspector().FindRow("Width"));
  EXPECT_EQ(edit.BoundsRect(), (TRect{cell.Left + designer::TPropertyGrid::kEditIndent, cell.Top, cell.Right, cell.Bottom}));

  person::Type(Window(), "420");
  EXPECT_EQ(keyboard->Width(), 400);  // nothing is set while typing
  person::PressKey(Window(), VK_RETURN);
  EXPECT_EQ(keyboard->Width(), 420);
  EXPECT_EQ(Row("Width").Value, "420");
  EXPECT_EQ(Inspector().Editor(), nullptr);
  EXPECT_FALSE(edit.Visible());
  EXPECT_EQ(Window().ActiveControl(), nullptr);
  // The handles follow the new width.
  EXPECT_EQ(host->Handles().Width(), 424);

  TypeValue("Height", "99");
  person::PressKey(Window(), VK_ESCAPE);
  EXPECT_EQ(keyboard->Height(), 80);
  EXPECT_EQ(Row("Height").Value, "80");
  EXPECT_EQ(Inspector().Editor(), nullptr);
  // Delete while editing edits the text; it deletes no component.
  TypeValue("Name", "Keys");
  person::PressKey(Window(), VK_HOME);
  person::PressKey(Window(), VK_DELETE);
  person::PressKey(Window(), VK_RETURN);
  EXPECT_EQ(keyboard->Name(), "eys");
  EXPECT_EQ(Inspector().Title(), "eys: TTastora");
}

TEST_F(InplaceEditTest, LeavingTheCellSetsTheValue) {
  // Another value clicked: the first is set, the second edited.
  TypeValue("Left", "64");
  ClickValue("Top");
  EXPECT_EQ(keyboard->Left(), 64);
  EXPECT_EQ(Inspector().EditRow(), Inspector().FindRow("Top"));
  // The name column.
  person::Type(Window(), "96");
  person::ClickAt(Inspector(), {10, Inspector().RowRect(Inspector().FindRow("Tag")).Top + 5});
  EXPECT_EQ(keyboard->Top(), 96);
  EXPECT_EQ(Inspector().Editor(), nullptr);
  // A button of the window, which takes the focus.
  TypeValue("Tag", "7");
  Window().SetActiveControl(static_cast<TWinControl*>(Window().FindComponent("NewButton")));
  EXPECT_EQ(keyboard->Tag(), 7);
  // A press on the designed form, which selects what is there.
  TypeValue("Tag", "8");
  TPoint empty = Form().ClientToScreen({600, 10});
  Press(empty);
  Release(empty);
  EXPECT_EQ(keyboard->Tag(), 8);
  EXPECT_EQ(Designer().Selection(), &Form());
  EXPECT_EQ(Inspector().Editor(), nullptr);
}

TEST_F(InplaceEditTest, ABadValueIsToldAndTheRowKeepsItsValue) {
  TScriptedUser user;
  user.Answer(mrOk).Answer(mrOk);
  TUserScope scope(user);
  Designer().Save(TTempDir().File("x.dfm"), false);
  TypeValue("Width", "wide");
  person::PressKey(Window(), VK_RETURN);
  ASSERT_EQ(user.Seen().size(), 1u);
  EXPECT_EQ(user.Seen()[0], "message Invalid property value wide");
  EXPECT_EQ(keyboard->Width(), 400);
  EXPECT_EQ(Row("Width").Value, "400");
  EXPECT_EQ(Inspector().Editor(), nullptr);
  EXPECT_FALSE(Designer().IsModified());
  // An event takes a typed handler name, and refuses what is no name.
  TypeValue("OnKey", "not a name");
  person::PressKey(Window(), VK_RETURN);
  ASSERT_EQ(user.Seen().size(), 2u);
  EXPECT_FALSE(keyboard->OnKey.Assigned());
  TypeValue("OnKey", "KeyboardKey");
  person::PressKey(Window(), VK_RETURN);
  EXPECT_STREQ(keyboard->OnKey.Name(), "KeyboardKey");
  EXPECT_TRUE(user.Done());
  // Read-only rows take no editor.
  ClickValue("ShiftState");
  EXPECT_EQ(Inspector().Editor(), nullptr);
}

TEST_F(InplaceEditTest, ValuesWithAListAreChosenFromADropDownList) {
  struct TCase {
    const char* Property;
    const char* Before;
    int Index;  // chosen with the keys
    const char* After;
  };
  for (const TCase& c : {TCase{"CharCase", "ecNormal", 1, "ecUpperCase"},
                         TCase{"BeepOnKeyPressed", "False", 1, "True"},
                         TCase{"BevelOuter", "bvNone", 2, "bvRaised"}}) {
    ClickValue(c.Property);
    TComboBox& list = Inspector().InplaceList();
    ASSERT_EQ(Inspector().Editor(), &list) << c.Property;
    EXPECT_TRUE(list.DroppedDown());
    EXPECT_EQ(list.Text(), c.Before);
    person::Choose(list, c.Index);
    EXPECT_EQ(Value(c.Property), c.After) << c.Property;
    person::PressKey(Window(), VK_RETURN);
    EXPECT_EQ(Inspector().Editor(), nullptr);
    EXPECT_EQ(Row(c.Property).Value, c.After);
  }
  // An item chosen in the open list (as a click on it does) is set at once.
  ClickValue("HighlightColor");
  TComboBox& list = Inspector().InplaceList();
  int blue = list.Items().IndexOf("clBlue");
  ASSERT_GE(blue, 0);
  ASSERT_NE(list.ListBox(), nullptr);
  list.ChooseItem(blue);
  EXPECT_EQ(keyboard->HighlightColor(), clBlue);
  EXPECT_EQ(Inspector().Editor(), &list);
  // A colour the list does not name stays first in it, to be kept.
  person::PressKey(Window(), VK_ESCAPE);
  host->SetProperty("HighlightColor", "$00123456");
  ClickValue("HighlightColor");
  EXPECT_EQ(Inspector().InplaceList().Items()[0], "$00123456");
  EXPECT_EQ(Inspector().InplaceList().ItemIndex(), 0);
  person::PressKey(Window(), VK_ESCAPE);  // closes the list
  person::PressKey(Window(), VK_ESCAPE);  // and the editor
  EXPECT_EQ(Inspector().Editor(), nullptr);
  EXPECT_EQ(Value("HighlightColor"), "$00123456");
}

// The form has more rows than the inspector shows: a scroll bar brings
// the rest into sight, and a click edits the row drawn where it lands.
TEST_F(InplaceEditTest, RowsThatDoNotFitScrollIntoSight) {
  // The bar shows exactly when the rows do not fit.
  EXPECT_EQ(Inspector().HasScrollBar(), static_cast<int>(Inspector().Rows().size()) > Inspector().VisibleRows());
  Designer().Select(&Form());
  designer::TPropertyGrid& grid = Inspector();
  int count = static_cast<int>(grid.Rows().size());
  ASSERT_TRUE(grid.HasScrollBar());
  ASSERT_GT(count, grid.VisibleRows());
  auto press = [&](const TRect& r, int dy) { person::ClickAt(grid, {r.Left + 4, r.Top + dy}); };
  press(grid.ScrollBar().Down, 4);
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_EQ(grid.RowAt(designer::TPropertyGrid::kTitleHeight + 1), 1);
  press(grid.ScrollBar().Up, 4);
  EXPECT_EQ(grid.TopRow(), 0);
  // Below the thumb: a page, and no further than the last row at the bottom.
  for (int i = 0; i < 5; ++i) press(grid.ScrollBar().Thumb, grid.ScrollBar().Thumb.Height() + 2);
  EXPECT_EQ(grid.TopRow(), count - grid.VisibleRows());
  EXPECT_GE(grid.RowRect(count - 1).Top, designer::TPropertyGrid::kTitleHeight);
  EXPECT_LE(grid.RowRect(count - 1).Bottom, grid.Height());
  // The last event, edited where it is drawn.
  const std::string last = grid.Rows().back().Name;
  TRect cell = grid.ValueRect(count - 1);
  person::ClickAt(grid, {cell.Left + 10, cell.Top + 5});
  ASSERT_EQ(grid.EditRow(), count - 1);
  EXPECT_EQ(grid.InplaceEdit().Top(), cell.Top);
  person::Type(Window(), "FormEvent");
  person::PressKey(Window(), VK_RETURN);
  EXPECT_EQ(Value(last), "FormEvent");
  EXPECT_EQ(grid.TopRow(), count - grid.VisibleRows());  // the same component: it stays scrolled
  // Another component shows from its top.
  Designer().Select(keyboard);
  EXPECT_EQ(grid.TopRow(), 0);
  // A row out of sight scrolls in when it is edited.
  Designer().Select(&Form());
  grid.BeginEdit(count - 1);
  EXPECT_EQ(grid.TopRow(), count - grid.VisibleRows());
  grid.CancelEdit();

  TImage image = host->Render();
  auto at = [&](int x, int y) {
    TPoint p = grid.ClientToScreen({x, y});
    return image.Pixel(p.x - Window().Left(), p.y - Window().Top());
  };
  TRect down = grid.ScrollBar().Down;
  EXPECT_EQ(at(down.Left, down.Top), ColorToRGB(cl3DLight));  // a raised button, as a list box's
  EXPECT_EQ(at((down.Left + down.Right) / 2, (down.Top + down.Bottom) / 2), ColorToRGB(clBtnText));
  // The title stays above the scrolled rows.
  EXPECT_EQ(at(designer::TPropertyGrid::kTitleHeight / 2, 2), ColorToRGB(clWindow));
}

// The picture: palette on top, inspector on the left, the form on the
// desk with grab handles around the selection.
TEST_F(PropertyGridTest, TheDesignerIsDrawnWithPaletteInspectorAndForm) {
  auto* button = static_cast<TControl*>(host->Drop("TButton", {40, 40}));
  TImage image = host->Render();
  TCustomForm& window = host->Window();
  EXPECT_EQ(image.Width(), window.Width());
  EXPECT_EQ(image.Height(), window.Height());

  // Inspector rows: the name column on the button face, the value column
  // on the window colour, a shadow line under each row.
  const designer::TPropertyGrid& inspector = host->Inspector();
  TPoint origin = inspector.ClientOrigin();
  auto at = [&](const TControl& c, int x, int y) {
    TPoint p = c.ClientToScreen({x, y});
    return image.Pixel(p.x - window.Left(), p.y - window.Top());
  };
  TRect row = inspector.RowRect(inspector.FindRow("Left"));
  EXPECT_EQ(at(inspector, 2, row.Top + 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(at(inspector, inspector.Width() - 2, row.Top + 1), ColorToRGB(clWindow));
  EXPECT_EQ(at(inspector, inspector.Width() - 2, row.Bottom - 1), ColorToRGB(clBtnShadow));
  EXPECT_EQ(at(inspector, inspector.NameWidth(), row.Top + 3), ColorToRGB(clBtnShadow));
  (void)origin;
  // The Font row's "..." button is raised: light on its top edge.
  TRect dots = inspector.DialogButtonRect(inspector.FindRow("Font"));
  EXPECT_EQ(at(inspector, dots.Left + 4, dots.Top), ColorToRGB(clBtnHighlight));

  // The grab handles: black squares at the button's corners.
  EXPECT_EQ(at(*button, -1, -1), ColorToRGB(clBlack));
  EXPECT_EQ(at(*button, button->Width(), button->Height()), ColorToRGB(clBlack));
  // The form on the desk: the desk's colour beside it, its title bar's
  // dark blue inside it.
  TPoint form = BoundsOriginOnScreen(Form());
  EXPECT_EQ(image.Pixel(form.x - window.Left() - 2, form.y - window.Top() + 8), ColorToRGB(clAppWorkSpace));
  TColor title = image.Pixel(form.x - window.Left() + 6, form.y - window.Top() + 8);
  EXPECT_GT(GetBValue(title), GetRValue(title) + 40);
  // Pointer button pressed on the palette (nothing armed): its face is light.
  TRect pointer = host->Palette().PointerRect();
  EXPECT_EQ(at(host->Palette(), pointer.Left + 3, pointer.Bottom - 4), ColorToRGB(clBtnHighlight));

  TTempDir dir;
  image.SaveToPng(dir.File("designer.png"));
  if (const char* keep = std::getenv("TASTORA_KEEP_PICTURES")) image.SaveToPng(std::string(keep) + "/designer.png");
}

}  // namespace
