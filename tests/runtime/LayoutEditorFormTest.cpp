// The layout editor panel on a host form: its published properties, what
// the form stores of it, and a round trip through the form stream.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tastora/platform/controls/Shape.h"
#include "tastora/platform/streaming/ClassRegistry.h"
#include "tastora/platform/streaming/FormStream.h"
#include "tastora/platform/streaming/FormText.h"
#include "tastora/platform/streaming/Stream.h"
#include "tastora/platform/streaming/TypeInfo.h"
#include "tastora/runtime/editor/LayoutEditor.h"

using namespace tastora;

namespace {

// Plays the application's form: it owns the panel under test, and its two handlers note which key
// they were told of. The notes belong to each form object, so after a round trip a test can tell
// whether the form read back or the one written received an event.
class TEditorHostForm : public TCustomPanel {
  TASTORA_CLASS(TEditorHostForm, TCustomPanel)
 public:
  using TCustomPanel::TCustomPanel;
  void EditorKeyClicked(TKey* key) { Clicked = key; }
  void EditorKeyRightClicked(TKey* key) { RightClicked = key; }
  // Null until a handler runs, then the key of the latest event; the form does not own it.
  TKey* Clicked = nullptr;
  TKey* RightClicked = nullptr;
};

// An event is stored by the name of its handler, so both handlers are published here for a form
// read back to find them again.
TASTORA_PUBLISHED(TEditorHostForm) {
  b.Method("EditorKeyClicked", &TEditorHostForm::EditorKeyClicked);
  b.Method("EditorKeyRightClicked", &TEditorHostForm::EditorKeyRightClicked);
}
// Registered once, by the first host or test that reads a form.
void RegisterEditorHostClasses() {
  // The flag outlives the call, so every later host skips the registration.
  static bool registered = false;
  if (registered) return;
  registered = true;
  TASTORA_PUBLISH(TEditorHostForm);
  TASTORA_REGISTER_CLASS(TEditorHostForm);
}

struct TEditorHost {
  // Members are initialised in the order they are declared, so standing first makes the
  // registration run before Form is built. The comma expression only turns the void call into a
  // value.
  bool Registered = (RegisterEditorHostClasses(), true);
  std::unique_ptr<TEditorHostForm> Form = std::make_unique<TEditorHostForm>(nullptr);
  // Form is passed as the owner, so this plain pointer must not be deleted and is good only as
  // long as Form lives.
  TTastoraLayoutEditor* Editor;
  TEditorHost() {
    Form->SetName("Form1");
    Editor = new TTastoraLayoutEditor(Form.get());
    Editor->SetName("LayoutEditor1");
    Editor->SetParent(Form.get());
  }
  std::string Text() const { return FormBinaryToText(WriteRootComponentToBytes(*Form)); }
  // Builds a second form from the bytes of the first. The caller owns it, and the host's form
  // lives on beside it for comparison.
  std::unique_ptr<TEditorHostForm> RoundTrip() const {
    TMemoryStream stream(WriteRootComponentToBytes(*Form));
    return std::unique_ptr<TEditorHostForm>(As<TEditorHostForm>(ReadRootComponent(stream)));
  }
};

TEST(LayoutEditorForm, PublishesItsPropertiesInOrder) {
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropList(TTastoraLayoutEditor::StaticClass())) names.push_back(p->Name);
  const std::vector<std::string> own = {"Align",        "BevelOuter",     "BevelInner",      "BevelWidth",
                                        "BorderStyle",  "BorderWidth",    "Color",           "Enabled",
                                        "OnEnter",      "OnExit",         "DefaultKeyFont",  "GridColor",
                                        "LimitDesignArea", "OnKeyClicked", "OnKeyRightClicked"};
  // Without this check a shorter list would put the iterator below before the start of names.
  ASSERT_GE(names.size(), own.size());
  // Only the last 15 names are compared, so inherited properties may come ahead of them.
  EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(own.size()), names.end()), own);
  // No caption, no keys: layouts come and go as layout files.
  EXPECT_EQ(GetPropInfo(TTastoraLayoutEditor::StaticClass(), "Caption"), nullptr);
  EXPECT_EQ(GetPropInfo(TTastoraLayoutEditor::StaticClass(), "Keys"), nullptr);
}

// The host changes none of the editor's properties, so whatever is found here was written at its
// initial value. The search for Color includes the line break and indent so that GridColor does
// not match.
TEST(LayoutEditorForm, StoresTheEditorsOwnPropertiesAlwaysAndTheRestWhenChanged) {
  TEditorHost host;
  std::string text = host.Text();
  EXPECT_NE(text.find("  object LayoutEditor1: TTastoraLayoutEditor\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    DefaultKeyFont.Name = 'MS Sans Serif'\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    GridColor = clSilver\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    LimitDesignArea = True\n"), std::string::npos) << text;
  // The platform panel's defaults are not written, nor are the grid lines.
  for (const char* absent : {"BevelOuter", "\n    Color =", "Caption", "TShape", "Enabled"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
}

TEST(LayoutEditorForm, RoundTripKeepsPropertiesAndEventsAndBuildsOneGrid) {
  TEditorHost host;
  TFont font;
  font.SetName("DejaVu Sans");
  font.SetSize(11);
  host.Editor->SetDefaultFont(font);
  host.Editor->SetGridColor(clNavy);
  host.Editor->SetLimitDesignArea(false);
  host.Editor->SetBevelOuter(bvLowered);
  // Left 4 plus width 640 and top 8 plus height 320 give the right edge 644 and bottom edge 328
  // expected below.
  host.Editor->SetBounds(4, 8, 640, 320);
  host.Editor->OnKeyClicked = TASTORA_METHOD(host.Form.get(), TEditorHostForm, EditorKeyClicked);
  host.Editor->OnKeyRightClicked = TASTORA_METHOD(host.Form.get(), TEditorHostForm, EditorKeyRightClicked);

  auto form = host.RoundTrip();
  auto* editor = As<TTastoraLayoutEditor>(form->FindComponent("LayoutEditor1"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Parent(), form.get());
  EXPECT_EQ(editor->Caption(), "");
  EXPECT_TRUE(editor->DefaultKeyFont().SameAs(font));
  EXPECT_EQ(editor->GridColor(), clNavy);
  EXPECT_FALSE(editor->LimitDesignArea());
  EXPECT_EQ(editor->BevelOuter(), bvLowered);
  EXPECT_EQ(editor->BoundsRect(), (TRect{4, 8, 644, 328}));
  // A grid streamed along with the panel would add to the one the panel builds itself and raise
  // the count above 439. The pen check shows that the stored colour reaches every line.
  int lines = 0;
  for (int i = 0; i < editor->ControlCount(); ++i)
    if (Is<TShape>(editor->Controls(i))) {
      ++lines;
      EXPECT_EQ(static_cast<TShape*>(editor->Controls(i))->Pen().Color(), clNavy);
    }
  EXPECT_EQ(lines, 439);
  EXPECT_EQ(editor->KeyCount(), 0);

  // The events are the new form's own methods.
  editor->NewKey();
  editor->OnKeyClicked(editor->GetKey(0));
  editor->OnKeyRightClicked(editor->GetKey(0));
  EXPECT_EQ(form->Clicked, editor->GetKey(0));
  EXPECT_EQ(form->RightClicked, editor->GetKey(0));
  // The form that was written stays untouched, so the handlers were bound to the new form and not
  // to the old object.
  EXPECT_EQ(host.Form->Clicked, nullptr);
}

// The grid lines and key controls are the panel's own making: with the
// panel as the root of a form they are not written either.
TEST(LayoutEditorForm, AnEditorAsTheRootWritesNeitherGridNorKeyControls) {
  TEditorHost host;
  // Gives the panel a key control, without which the search for TKeyControl would prove nothing.
  host.Editor->NewKey();
  const std::string binary = WriteRootComponentToBytes(*host.Editor);
  // Class names stand as plain text in the binary form, so a substring search finds any that were
  // written.
  EXPECT_EQ(binary.find("TShape"), std::string::npos);
  EXPECT_EQ(binary.find("TKeyControl"), std::string::npos);
  TMemoryStream stream(binary);
  std::unique_ptr<TComponent> read(ReadRootComponent(stream));
  int lines = 0;
  auto* editor = As<TTastoraLayoutEditor>(read.get());
  for (int i = 0; i < editor->ControlCount(); ++i) lines += Is<TShape>(editor->Controls(i)) ? 1 : 0;
  // No line was in the stream, so all 439 were made by the panel as it was created and read.
  EXPECT_EQ(lines, 439);
}

}  // namespace
