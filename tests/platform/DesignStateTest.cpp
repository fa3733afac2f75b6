// Components in their design state: shown and hit whatever Visible and
// Enabled say, and forms that name handlers their class does not have yet.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tastora/platform/controls/Panel.h"
#include "tastora/platform/controls/SpeedButton.h"
#include "tastora/platform/core/Exceptions.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/platform/render/Image.h"
#include "tastora/platform/render/Renderer.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/FormText.h"
#include "tastora/platform/streaming/TypeInfo.h"

using namespace tastora;

namespace {

const char* const kForm =
    "object Panel1: TPanel\n"
    "  Width = 200\n"
    "  Height = 100\n"
    "  object Button1: TSpeedButton\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 40\n"
    "    Height = 30\n"
    "    Visible = False\n"
    "    OnClick = Button1Click\n"
    "  end\n"
    "end\n";

TEST(DesignState, AFormBeingDesignedKeepsHandlerNamesItsClassLacks) {
  // At run time the handler must be a published method of the root.
  EXPECT_THROW(std::unique_ptr<TComponent>(ReadComponentFromBytes(kForm)), EReadError);

  TPanel designed(nullptr);
  designed.SetDesigning(true);
  TMemoryStream stream(FormTextToBinary(kForm));
  ReadRootComponent(stream, designed);
  auto* button = As<TSpeedButton>(designed.FindComponent("Button1"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsDesigning());
  EXPECT_TRUE(button->OnClick.Assigned());
  EXPECT_STREQ(button->OnClick.Name(), "Button1Click");
  button->OnClick(button);  // a handler still to be written does nothing

  // Written back, the name stays; a form not designed drops it, as its
  // class has no such method.
  std::string text = FormBinaryToText(WriteRootComponentToBytes(designed));
  EXPECT_NE(text.find("OnClick = Button1Click"), std::string::npos) << text;
  designed.SetDesigning(false);
  text = FormBinaryToText(WriteRootComponentToBytes(designed));
  EXPECT_EQ(text.find("OnClick"), std::string::npos) << text;
}

TEST(DesignState, TheRootClassIsReadWithoutCreatingAnything) {
  EXPECT_EQ(ReadRootClassName(FormTextToBinary(kForm)), "TPanel");
  EXPECT_THROW(ReadRootClassName("TPF"), EReadError);
  EXPECT_THROW(ReadRootClassName("object"), EReadError);
}

TEST(DesignState, HiddenAndDisabledControlsShowAndTakeTheMouseWhileDesigned) {
  TPanel root(nullptr);
  root.SetBounds(0, 0, 100, 60);
  root.SetBevelOuter(bvNone);
  root.SetColor(clWhite);
  auto* button = new TPanel(&root);
  button->SetParent(&root);
  button->SetBounds(10, 10, 30, 20);
  button->SetBevelOuter(bvNone);
  button->SetColor(clRed);
  button->SetVisible(false);
  Screen().AddRoot(&root);
  TPoint inside = root.ClientToScreen({20, 20});
  EXPECT_EQ(Screen().ControlAtPos(inside), &root);
  EXPECT_EQ(RenderControl(root).Pixel(20, 20), ColorToRGB(clWhite));

  root.SetDesigning(true);
  EXPECT_TRUE(button->Showing());
  EXPECT_EQ(Screen().ControlAtPos(inside), button);
  EXPECT_EQ(RenderControl(root).Pixel(20, 20), ColorToRGB(clRed));
  button->SetVisible(true);
  button->SetEnabled(false);
  EXPECT_EQ(Screen().ControlAtPos(inside), button);
  Screen().RemoveRoot(&root);
}

}  // namespace
